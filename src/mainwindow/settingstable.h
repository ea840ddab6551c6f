#pragma once
// The keys of kovane.ini, one row each, in the order the file is written.
// The same rows make the first file, read the file and write it back, so a
// key, its bounds and its default are stated once.
#include <QString>
#include <variant>

namespace kv {

class IniFile;

// The variables the rows read into and write from that are not shared
// state: the window's size in twips and the site tables.
struct SettingsValues
{
    int &windowWidth;
    int &windowHeight;
    QString *siteNames;
    QString *siteFolders;
    int siteSlots;
};

// A table of "name/path" entries under keys "0", "1", ...
struct SettingsSlots
{
    QString *names;
    QString *paths;
    int count;
};

using SettingsVariable = std::variant<int *, QString *, SettingsSlots>;

struct SettingsKey
{
    const char *section;
    const char *key;          // "" for a slot table
    int lo, hi;               // numbers outside take the default
    int def;                  // also the value of the first file
    int olderDef;             // default when taken over from the older file
    bool inFirstFile;
    bool olderZeroIsDefault;  // the older file's 0 meant "not set"
    bool windowSize;          // written only for a normal (restored) window
    SettingsVariable (*variable)(const SettingsValues &);
};

// The default file written when the per-user file is missing.
IniFile FirstSettingsFile();
// Reads every row; a bad or missing value takes the row's default.
void ReadSettingsKeys(const IniFile &ini, bool older, const SettingsValues &values);
// Writes every row; the window size only when `withWindowSize`.
void WriteSettingsKeys(IniFile &ini, const SettingsValues &values, bool withWindowSize);

} // namespace kv
