// Application services: the per-user data folder, opening a URL, quitting.
#pragma once
#include <string>

namespace eng::Platform {
// The per-user data folder (created on first use): --data-dir, else $XDG_DATA_HOME/NAME,
// else ~/.local/share/NAME, NAME being the program's data-folder name.
const std::string& DataDir();
void SetDataDir(const std::string& dir);
// The data-folder name used when no folder was set ("app" until the program names one; empty: kept).
void SetDataFolderName(const std::string& name);
// Opens a URL in the browser (xdg-open with the URL as its one argument, no shell); headless runs only log
// "open url: " and UrlForLog(url). Only http(s) URLs; any other scheme is refused with a warning.
bool OpenUrl(const std::string& url);
// Waits, without blocking, for URL openers that have exited, so none stays a zombie; once a frame.
void ReapChildren();
// A URL as it may be logged: scheme, host (and port) and path; no user, password, query or fragment.
std::string UrlForLog(const std::string& url);
// Tests run another program in place of xdg-open (empty: xdg-open again).
void SetUrlOpenerForTest(const std::string& program);
// Ends the run after the current frame, exit status 0.
void Quit();
bool QuitRequested();
bool IsHeadless();
void SetHeadless(bool h);
}  // namespace eng::Platform
