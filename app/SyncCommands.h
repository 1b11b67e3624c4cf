#pragma once

#include "sync/SyncReport.h"
#include "sync/SyncRun.h"

#include <QString>

class Database;
class DavTransport;
struct SyncSettings;

// Sync with a CardDAV server from the command line, and what the windows share with it:
//   tovrin --sync-setup URL --user NAME [--password-stdin] [--personal NAME] [--business NAME]
//   tovrin --sync [--password-stdin] [--force-delete]
// The set-up finds the user's address books (see Discovery), maps "Personal" and "Business" to the address books
// of those names (or those named with --personal and --business, made when missing and the server allows it), or
// both to the address book given or the only one there is, keeps the settings in the directory file and the password
// outside it (see Credentials). While the server has address books of other names it makes none unasked.
// A user name and password written into the URL ("https://alice:secret@host/") stand for --user and
// --password-stdin.
namespace SyncCommands {

bool wanted(int argc, char** argv);
int run(int argc, char** argv);

// The account a password is kept under: user and server.
QString account(const SyncSettings& settings);
// One sync of the file at `database` with the password kept for it (`password` when not null). The result is kept
// in the file for About and "Sync Now...".
SyncReport syncFile(const QString& database, const QString& password = QString(),
                    const SyncRun::Options& options = SyncRun::Options());
// Tests: the syncs of syncFile talk to `transport` instead of the network (nullptr: the network again).
void setTransportForTesting(DavTransport* transport);
// The last result kept in the file: its time and summary; empty when the file never synced.
QString lastResult(Database& db);

} // namespace SyncCommands
