#include "platform/qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace kv::platform {

namespace {

// Qt's file-type texts ("Folder", "Drive", "Unknown" ...) moved to the icon
// provider's context, which the Japanese catalogue does not cover yet; the
// file dialog's own context holds the same texts translated.
class FileTypeTexts : public QTranslator
{
public:
    FileTypeTexts(const QTranslator *catalogue, QObject *parent) : QTranslator(parent), m_catalogue(catalogue) {}

    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override
    {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0 && qstrcmp(context, "QFileSystemModel") != 0)
            return QString();
        return m_catalogue->translate("QFileDialog", sourceText, disambiguation, n);
    }
    bool isEmpty() const override { return false; }

private:
    const QTranslator *m_catalogue;
};

} // namespace

bool InstallQtTranslations(QCoreApplication *app)
{
    auto *translator = new QTranslator(app);
    if (!translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    QCoreApplication::installTranslator(new FileTypeTexts(translator, app));
    return true;
}

} // namespace kv::platform
