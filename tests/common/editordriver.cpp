/*
 * Runs a real main window for tests and reaches its value editors by simulated clicks and keys.
 * The driver owns the message box script, the window and the fake services, and forwards most
 * actions to the shared fixture functions. A test holds a text first, then opens an editor, sets
 * its controls by name and reads back their texts, the undo count or the rebuild count. Shared
 * program state is reset before the window starts and again after it has gone.
 */
#include "editordriver.h"

#include "core/common/mdlcss.h"
#include "core/text/texthistory.h"
#include "editor/csstreeview.h"
#include "editor/designpane.h"
#include "mainwindow/dlgsplash.h"
#include "mainwindow/frmmain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace kvtest {

// Splits at the first "=", so a value may contain "=" but not ";": "txtA=1=2" sets txtA to "1=2".
// Steps run in order, and a failed one is reported without stopping the rest.
void setControls(QDialog *dialog, const QString &steps)
{
    for (const QString &step : steps.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype eq = step.indexOf(QLatin1Char('='));
        const QString name = step.left(eq);
        const QString value = step.mid(eq + 1);
        QObject *o = dialog->findChild<QObject *>(name);
        if (!o) {
            // A step on a missing control must not pass for one that did nothing.
            QTest::qFail(qPrintable(QStringLiteral("no child ") + name), __FILE__, __LINE__);
            continue;
        }
        if (auto *combo = qobject_cast<QComboBox *>(o)) {
            const int row = combo->findText(value, Qt::MatchExactly);
            if (row >= 0) {
                combo->setCurrentIndex(row);
                // When the row is already current, setCurrentIndex changes nothing and an edited
                // text would stay, so the text is set as well.
                if (combo->isEditable())
                    combo->setEditText(value);
                // Qt emits activated only for a user's choice, so handlers connected to it would
                // not run after setCurrentIndex alone.
                emit combo->activated(row);
            } else if (combo->isEditable()) {
                // Text that matches no row is typed key by key into an emptied box, so key filters
                // and edit signals act on it as on real typing.
                combo->setCurrentIndex(-1);
                combo->lineEdit()->clear();
                QTest::keyClicks(combo->lineEdit(), value);
            } else {
                QTest::qFail(qPrintable(QStringLiteral("no row %1 in %2").arg(value, name)), __FILE__, __LINE__);
            }
        } else if (auto *edit = qobject_cast<QLineEdit *>(o)) {
            edit->setFocus();
            edit->selectAll();
            // The selection is deleted by a key of its own, so an empty value still clears the
            // box.
            QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClicks(edit, value);
        } else if (auto *button = qobject_cast<QAbstractButton *>(o)) {
            // The value is not read here: a check box toggles from whatever state it has.
            button->click();
        }
    }
}

// A name with no child casts to null in each branch and comes out as "?name", so a comparison
// shows which one is absent. Two found controls give, for example, "12|on".
QString controlTexts(QDialog *dialog, const QString &names)
{
    QStringList out;
    for (const QString &name : names.split(QLatin1Char(','))) {
        QObject *o = dialog->findChild<QObject *>(name);
        if (auto *combo = qobject_cast<QComboBox *>(o))
            out << combo->currentText();
        else if (auto *edit = qobject_cast<QLineEdit *>(o))
            out << edit->text();
        else if (auto *check = qobject_cast<QCheckBox *>(o))
            out << QString::fromLatin1(check->isChecked() ? "on" : "off");
        else if (auto *label = qobject_cast<QLabel *>(o))
            out << label->text();
        else
            out << QStringLiteral("?") + name;
    }
    return out.join(QLatin1Char('|'));
}

EditorDriver::EditorDriver()
{
    resetSharedState();
    kv::dlgSplash::Interval = 0;
    m_boxes = std::make_unique<MsgBoxScript>();
    m_main = startMainWindow();
    if (!QTest::qWaitForWindowActive(m_main.get()))
        QTest::qFail("the main window is not active", __FILE__, __LINE__);
    m_boxes->clear();
    m_services = std::make_unique<FakeServices>(*m_main);
    // Counts the call, then passes it to the real service, so the tree is still rebuilt.
    m_services->on.SetCssView = [this] {
        ++m_rebuilds;
        m_services->inner().SetCssView();
    };
}

EditorDriver::~EditorDriver()
{
    // The services were built over the window, so they go before it, and the script outlives both.
    m_services.reset();
    m_main.reset();
    m_boxes.reset();
    resetSharedState();
}

kv::DesignPane *EditorDriver::pane() const
{
    return m_main->rtxDesign;
}

kv::CssTreeView *EditorDriver::tree() const
{
    return m_main->StyleTree();
}

void EditorDriver::hold(const QString &text)
{
    holdPage(m_main.get(), text);
    m_rebuilds = 0;
}

void EditorDriver::holdAs(const QString &text, int kind, const QString &path)
{
    hold(text);
    // hold() has set the kind to 0, so the kind and path are set after it and the style view is
    // triggered again.
    mdlCSS::DocKind = kind;
    mdlCSS::CurrentFilePath = path;
    m_main->mnuStyleview->trigger();
    m_boxes->clear();
}

QTreeWidgetItem *EditorDriver::propertyNode(const QString &property) const
{
    return findNode(tree(), kv::CssTreeView::Property, property);
}

bool EditorDriver::openFromTree(const QString &property)
{
    if (!propertyNode(property))
        return false;
    kvtest::openFromTree(m_main.get(), property);
    return true;
}

bool EditorDriver::openFromValueList(int at, const QString &search, const QString &property, const QString &item)
{
    return chooseValueItem(m_main.get(), at, search, property, item);
}

int EditorDriver::states() const
{
    return mdlCSS::TextHistory->Count();
}

void EditorDriver::undo()
{
    mdlCSS::TextHistory->Undo();
}

FakeTagBox::FakeTagBox(const QString &property) : m_property(property)
{
    kv::setTagValueBox(this);
}

FakeTagBox::~FakeTagBox()
{
    // A box installed later keeps its place when an earlier one is destroyed.
    if (kv::tagValueBox() == this)
        kv::setTagValueBox(nullptr);
}

} // namespace kvtest
