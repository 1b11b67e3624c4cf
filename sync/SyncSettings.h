#pragma once

#include <QString>
#include <QUrl>

class Database;

// Where the books sync to, as kept in the directory file (never the password: no address is stored with a user name
// or password in it).
struct SyncSettings
{
    QUrl server; // the address the user gave, without user information
    QString user;
    QUrl personal; // the address book of each book; the same one for both when the server has one
    QUrl business;
    QString certificate; // SHA-256 of a certificate the system does not trust and the user accepted; else empty
    QUrl tasks = {};     // the task list the message log syncs with; empty when none was set up

    bool isSet() const { return personal.isValid() && business.isValid() && !personal.isEmpty(); }
    // The account the password is kept under (see Credentials): user and server.
    QString account() const;
    static SyncSettings read(Database& db);
    void write(Database& db) const;

    // The user name and password written into an address ("https://alice:secret@dav.example.org/") taken out of it:
    // `address` keeps the rest, `user` and `password` get what it held (left as they are when it held none).
    static void takeUserInfo(QUrl& address, QString& user, QString& password);
    // A file whose stored addresses hold user information (as set-up kept them before) is cleaned: the password goes
    // where passwords go (see Credentials; one kept there already stays), the user name to the settings when they
    // have none, and the addresses, and the cards and tokens kept under them, lose it. Left as it is when the
    // password cannot be kept elsewhere, to be tried again at the next opening. Throws DbError.
    static void cleanStoredUserInfo(Database& db);
};
