/*
 * Reads and writes single settings values and converts paths between absolute, document-relative
 * and site-relative forms. Each settings call loads the file into its own IniFile, so nothing is
 * cached between calls. The path functions work on text with "/" separators and take the open
 * document and site folder from mdlCSS; a failed conversion gives an empty string.
 */
#include "core/files/pathservices.h"

#include "core/files/inifile.h"
#include "core/common/mdlcss.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace kv {

namespace {

// "http:", "mailto:", "file:" ... (a one-letter drive such as "C:" is not one).
bool hasScheme(const QString &s)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return re.match(s).hasMatch();
}

QString toSlashes(QString s)
{
    return s.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

} // namespace

QString GetIniString(const QString &iniPath, const QString &section, const QString &key)
{
    IniFile ini;
    ini.load(iniPath);
    return ini.value(section, key);
}

int WriteIniString(const QString &iniPath, const QString &section, const QString &key,
                   const QString &value)
{
    IniFile ini;
    ini.load(iniPath);
    // save runs only after setValue succeeds; either one failing gives 0.
    return ini.setValue(section, key, value) && ini.save(iniPath) ? 1 : 0;
}

QString GetRelativePath(const QString &target)
{
    const QString doc = toSlashes(mdlCSS::CurrentFilePath);
    const QString t = toSlashes(target);
    if (doc.isEmpty() || t.isEmpty() || !QDir::isAbsolutePath(doc) || !QDir::isAbsolutePath(t))
        return QString();
    // Relative to the document's folder, not the document: /site/a/index.html and /site/img/x.png
    // give ../img/x.png.
    QString rel = QDir(QFileInfo(doc).absolutePath()).relativeFilePath(t);
    if (rel.startsWith(QLatin1String("./")))
        rel.remove(0, 2);
    return rel;
}

QString GetAbsolutePath(const QString &base, const QString &relative)
{
    const QString b = toSlashes(base);
    const QString r = toSlashes(relative.trimmed());
    // A root-relative or protocol-relative path names no file below the base.
    if (r.isEmpty() || hasScheme(r) || r.startsWith(QLatin1Char('/')))
        return QString();
    if (!b.startsWith(QLatin1Char('/')))
        return QString();
    QStringList parts = b.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return QString();
    // For /site/a/index.html and ../img/x.png the parts become site, a; ".." leaves site, and the
    // result is /site/img/x.png.
    parts.removeLast(); // the base's file name
    for (const QString &step : r.split(QLatin1Char('/'))) {
        if (step.isEmpty() || step == QLatin1String("."))
            continue;
        if (step == QLatin1String("..")) {
            // Nothing is left to climb out of, so the path fails rather than stopping at the root.
            if (parts.isEmpty())
                return QString();
            parts.removeLast();
        } else {
            parts << step;
        }
    }
    return QLatin1Char('/') + parts.join(QLatin1Char('/'));
}

QString SiteRelativePath(const QString &path)
{
    const QString &site = mdlCSS::LocalSiteFolder;
    if (site.isEmpty() || !path.startsWith(site))
        return path;
    // With the site folder "/site/", "/site/img/a.png" gives "img/a.png".
    QString rel = path.mid(site.size());
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return rel;
}

} // namespace kv
