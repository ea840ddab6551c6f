/*
 * Maps the keys of the settings file to the program's variables through one table, which drives
 * creating the first file, reading and writing. A row gives section, key, limits and defaults,
 * plus a function that returns a pointer to its variable or a description of a slot table. visit
 * then picks the handler that suits the variable's type, so the three public functions differ only
 * in the handlers they pass. Reading and writing go straight through those pointers, into the
 * shared mdlCSS variables or what SettingsValues refers to.
 */
#include "mainwindow/settingstable.h"

#include "core/files/inifile.h"
#include "core/common/mdlcss.h"
#include "mainwindow/mainlayout.h"

#include <cmath>

namespace kv {

namespace {

// The minimum is written as a subtraction because 2147483648 does not fit an int, so negating that
// literal would not give an int constant.
constexpr int i32lo = -2147483647 - 1, i32hi = 2147483647;
constexpr int i16lo = -32768, i16hi = 32767;

// Takes a reference and returns its address, so it must be given a variable that outlives the
// call, such as the mdlCSS ones below.
template <typename T>
SettingsVariable shared(T &v)
{
    return &v;
}

// The shared N makes the compiler reject name and path arrays of different lengths, and it
// supplies the slot count.
template <std::size_t N>
SettingsVariable sharedSlots(std::array<QString, N> &names, std::array<QString, N> &paths)
{
    return SettingsSlots{names.data(), paths.data(), int(N)};
}

// clang-format off
const SettingsKey kSettingsKeys[] = {
    {"State",    "W",  i32lo, i32hi, kFallbackWidth,  kFallbackWidth,  true,  false, true,
     [](const SettingsValues &v) -> SettingsVariable { return &v.windowWidth; }},
    {"State",    "H",  i32lo, i32hi, kFallbackHeight, kFallbackHeight, true,  false, true,
     [](const SettingsValues &v) -> SettingsVariable { return &v.windowHeight; }},
    {"Site",     "P",  0, 0, 0, 0, true, false, false,
     [](const SettingsValues &) { return shared(mdlCSS::LocalSiteFolder); }},
    {"FontSize", "RT", i16lo, i16hi, 11, 11, true,  true,  false,
     [](const SettingsValues &) { return shared(mdlCSS::RTFontSize); }},
    {"FontSize", "LS", i16lo, i16hi, 11, 11, false, false, false,
     [](const SettingsValues &) { return shared(mdlCSS::ListFontSize); }},
    {"FontSize", "TV", i16lo, i16hi, 11, 11, false, false, false,
     [](const SettingsValues &) { return shared(mdlCSS::TVFontSize); }},
    {"FontSize", "SB", i16lo, i16hi, 11, 11, false, false, false,
     [](const SettingsValues &) { return shared(mdlCSS::SBFontSize); }},
    {"KeyType",  "S",  0, 255, 0, 0, true,  false, false,
     [](const SettingsValues &) { return shared(mdlCSS::StyleKeyType); }},
    {"KeyType",  "T",  0, 255, 0, 0, true,  false, false,
     [](const SettingsValues &) { return shared(mdlCSS::TagKeyType); }},
    {"DlgType",  "C",  0, 255, 1, 1, false, false, false,
     [](const SettingsValues &) { return shared(mdlCSS::ShowCodeDialog); }},
    {"WB",       "",   0, 0, 0, 0, false, false, false,
     [](const SettingsValues &) { return sharedSlots(mdlCSS::BrowserNames, mdlCSS::BrowserPaths); }},
    {"LS",       "",   0, 0, 0, 0, false, false, false,
     [](const SettingsValues &v) -> SettingsVariable {
         // The site arrays belong to the window, so they come in through v. FirstSettingsFile
         // passes null pointers with a count of 0, and its handler never follows them.
         return SettingsSlots{v.siteNames, v.siteFolders, v.siteSlots}; }},
    {"SV",       "S",  0, 255, 1, 1, false, false, false,
     [](const SettingsValues &) { return shared(mdlCSS::ShowSiteView); }},
    {"SV",       "W",  0, 255, 2, 0, false, false, false,
     [](const SettingsValues &) { return shared(mdlCSS::TVWidthIndex); }},
};
// clang-format on

QString text(const char *s) { return QLatin1String(s); }

// A numeric key: taken when it reads as a decimal number that fits
// [lo, hi] once rounded (half to even); the default otherwise.
int readNumber(const IniFile &ini, const SettingsKey &k, int def)
{
    bool ok = false;
    const double v = ini.value(text(k.section), text(k.key)).toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return def;
    // In the default rounding mode 10.5 becomes 10 and 11.5 becomes 12.
    const double r = std::nearbyint(v);
    // Compared while still a double, because converting a value outside the int range is
    // undefined. With limits 0 to 255, 255.4 rounds to 255 and is taken, while 255.5 rounds to 256
    // and gives the default.
    if (r < k.lo || r > k.hi)
        return def;
    return int(r);
}

// Entries "name/path"; the first missing key ends the table. An entry
// without "/" or with a blank name leaves its slot empty.
void readSlots(const IniFile &ini, const char *section, const SettingsSlots &t)
{
    for (int n = 0; n < t.count; ++n) {
        const QString v = ini.value(text(section), QString::number(n));
        // Slots from the first empty entry onward, and slots skipped below, are not cleared here;
        // they keep what they held before the call.
        if (v.isEmpty())
            break;
        // The first "/" separates, so a path may contain more of them but a name cannot:
        // "Test//usr/bin/test" gives the name "Test" and the path "/usr/bin/test".
        const qsizetype slash = v.indexOf(QLatin1Char('/'));
        if (slash < 0)
            continue;
        const QString name = v.left(slash);
        if (name.trimmed().isEmpty())
            continue;
        t.names[n] = name;
        t.paths[n] = v.mid(slash + 1);
    }
}

// Writes all slots, including empty ones, so an entry removed in the program does not survive in
// the file.
void writeSlots(IniFile &ini, const char *section, const SettingsSlots &t)
{
    for (int n = 0; n < t.count; ++n) {
        // A blank name is no registration: its slot is written empty.
        const bool blank = t.names[n].trimmed().isEmpty();
        // An empty slot is stored as "/" and not as an empty value, which would end the table in
        // readSlots. With slots 0 and 2 in use, entry 1 reads back as a blank name and is skipped,
        // and entry 2 is still found.
        ini.setValue(text(section), QString::number(n),
                     blank ? QStringLiteral("/") : t.names[n] + QLatin1Char('/') + t.paths[n]);
    }
}

// Calls the matching one of the three handlers for the row's variable.
template <typename Number, typename Text, typename Table>
void visit(const SettingsVariable &var, Number number, Text textValue, Table table)
{
    // get_if returns null when the variant holds another type, so the tests fall through to the
    // slot table as the last case.
    if (int *const *n = std::get_if<int *>(&var))
        number(**n);
    else if (QString *const *s = std::get_if<QString *>(&var))
        textValue(**s);
    else
        table(std::get<SettingsSlots>(var));
}

} // namespace

IniFile FirstSettingsFile()
{
    int width = 0, height = 0;
    // Serves only to let each row's function return a variable of the right type. The handlers
    // below ignore the variable and write the default, so no setting in memory changes.
    const SettingsValues none{width, height, nullptr, nullptr, 0};
    IniFile ini;
    for (const SettingsKey &k : kSettingsKeys) {
        // A numeric key left out of the first file is no loss: readNumber supplies its default
        // when it is missing.
        if (!k.inFirstFile)
            continue;
        visit(
            k.variable(none),
            [&](int &) { ini.setValue(text(k.section), text(k.key), QString::number(k.def)); },
            [&](QString &) { ini.setValue(text(k.section), text(k.key), QString()); },
            [](const SettingsSlots &) {});
    }
    return ini;
}

// Overwrites the variables in place. A missing number becomes its default and a missing text
// becomes empty, but slot tables are only filled where entries exist.
void ReadSettingsKeys(const IniFile &ini, bool older, const SettingsValues &values)
{
    for (const SettingsKey &k : kSettingsKeys) {
        visit(
            k.variable(values),
            [&](int &v) {
                v = readNumber(ini, k, older ? k.olderDef : k.def);
                // For rows flagged this way a 0 from an older file counts as not set, whether it
                // was stored or came from olderDef, and the current default replaces it.
                if (older && k.olderZeroIsDefault && v == 0)
                    v = k.def;
            },
            [&](QString &v) { v = ini.value(text(k.section), text(k.key)); },
            [&](const SettingsSlots &t) { readSlots(ini, k.section, t); });
    }
}

// Changes only the IniFile in memory; the caller saves it. Numbers are written without a limit
// check, since readNumber applies the limits on the next read.
void WriteSettingsKeys(IniFile &ini, const SettingsValues &values, bool withWindowSize)
{
    for (const SettingsKey &k : kSettingsKeys) {
        // A skipped size row leaves the entry that was loaded into ini as it was.
        if (k.windowSize && !withWindowSize)
            continue;
        visit(
            k.variable(values),
            [&](int &v) { ini.setValue(text(k.section), text(k.key), QString::number(v)); },
            [&](QString &v) { ini.setValue(text(k.section), text(k.key), v); },
            [&](const SettingsSlots &t) { writeSlots(ini, k.section, t); });
    }
}

} // namespace kv
