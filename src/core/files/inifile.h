#pragma once
// A settings file with the profile-file rules the program relies on:
// section and key names match without regard to case, the first match wins,
// blanks around keys and values are trimmed, one pair of quotes around a
// whole value is stripped, an existing key is replaced where it stands, a
// new key goes after the last key of its section and a new section at the
// end. The file is UTF-8 with CRLF line ends; a file that is not valid UTF-8
// is read as code page 932.
#include <QString>
#include <QStringList>

namespace kv {

class IniFile
{
public:
    IniFile() = default;

    // Reads the file; false when it is missing or unreadable (then empty).
    bool load(const QString &path);
    void setText(const QString &text);

    bool contains(const QString &section, const QString &key) const;
    // The value, or `def` when the section or key is missing.
    QString value(const QString &section, const QString &key, const QString &def = QString()) const;
    // Writes the value so that value() gives it back exactly: one that the
    // reading rules would change (blanks at either end, a pair of quotes
    // around it) is written inside double quotes. A line break cannot be
    // written at all: then nothing changes and the answer is false.
    bool setValue(const QString &section, const QString &key, const QString &value);
    // False when the text holds a line break, which no value can hold.
    static bool canHold(const QString &value);

    QByteArray toBytes() const;
    // Writes the whole file atomically; on failure `error` says why.
    bool save(const QString &path, QString *error = nullptr) const;

    const QStringList &lines() const { return m_lines; }

private:
    // Line index of the first matching section header, -1 when missing.
    int findSection(const QString &section) const;
    // Line index of the key inside the section starting at `header`, -1 when missing.
    int findKey(int header, const QString &key) const;

    QStringList m_lines;
};

// Decodes settings-file bytes: UTF-8 (a leading byte-order mark dropped),
// code page 932 when the bytes are not valid UTF-8.
QString DecodeIniBytes(const QByteArray &bytes);

} // namespace kv
