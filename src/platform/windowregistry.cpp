/*
 * Keeps two tables by window name: openers, which openWindow runs, and scripts, which windowScript
 * hands out. Registering a known name replaces its entry and an empty function removes it, so
 * whatever a lookup finds can be called. The reset entry clears the scripts and leaves the openers
 * alone.
 */
#include "platform/windowregistry.h"

#include "core/common/resetregistry.h"

#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace kv {

namespace {
// Built on first use, so a registration made while static objects are still being constructed
// already finds the table.
QHash<QString, WindowOpener> &openers()
{
    static QHash<QString, WindowOpener> h;
    return h;
}

QHash<QString, WindowScript> &scripts()
{
    static QHash<QString, WindowScript> h;
    return h;
}
} // namespace

void registerWindow(const QString &name, WindowOpener opener)
{
    if (opener)
        openers().insert(name, std::move(opener));
    else
        openers().remove(name);
}

bool isWindowRegistered(const QString &name)
{
    return openers().contains(name);
}

int openWindow(const QString &name, QWidget *owner)
{
    const auto it = openers().constFind(name);
    if (it == openers().constEnd())
        return -1;
    // Copy: an opener may re-register windows while it runs.
    const WindowOpener opener = it.value();
    // With no owner given and no modal or active window, the opener receives null.
    return opener(owner ? owner : topWindow());
}

QWidget *topWindow(QWidget *fallback)
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget *active = QApplication::activeWindow())
        return active;
    return fallback;
}

void setWindowScript(const QString &name, WindowScript script)
{
    if (script)
        scripts().insert(name, std::move(script));
    else
        scripts().remove(name);
}

// The pointer leads into the table and holds only until the scripts next change; copy the function
// if running it may change them.
const WindowScript *windowScript(const QString &name)
{
    const auto it = scripts().constFind(name);
    return it == scripts().constEnd() ? nullptr : &it.value();
}

void clearWindowScripts()
{
    scripts().clear();
}

namespace {
// The openers stay: they are registered once, as the program starts.
const ResetEntry resetScripts([] { clearWindowScripts(); });
} // namespace

void clearWindowRegistry()
{
    openers().clear();
}

} // namespace kv
