#pragma once

class CommandRegistry;

// Sync with a CardDAV server from the command line:
//   tovrin --sync-setup URL --user NAME [--password-stdin] [--personal NAME] [--business NAME]
//          [--trust-certificate SHA256] [--sync]
//   tovrin --sync [--password-stdin] [--force-delete]
// The set-up finds the user's address books (see Discovery) and gives each book its address book as the "Sync
// Settings..." dialog does (see SyncSetup): it stops and asks for --personal and --business where the user has to
// choose. A user name and password written into the URL ("https://alice:secret@host/") stand for --user and
// --password-stdin.
namespace SyncCommandLine {

void addTo(CommandRegistry& registry);

} // namespace SyncCommandLine
