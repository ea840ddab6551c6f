#pragma once
// Drives a value editor from its real entries in a running main window:
// the style tree's "ダイアログを開く(&D)...", the value list after typing a
// property and ":", and a fake tag-style value box.
#include "core/values/valuetarget.h"
#include "editorfixture.h"
#include "fakeservices.h"
#include "testsupport.h"

#include <QString>
#include <memory>

class QDialog;
class QTreeWidgetItem;

namespace kv {
class CssTreeView;
class DesignPane;
class frmMain;
} // namespace kv

namespace kvtest {

// Sets the named children of a dialog as the author would, from
// "name=value" pairs separated by ";": a drop-down list takes the row of
// that text, an editable list the row or else the typed text, a line edit
// the typed text, a check box or button "click" is clicked.
void setControls(QDialog *dialog, const QString &steps);

// The named children's texts joined by "|": a list's or line edit's text,
// a label's caption, "on" or "off" for a check box.
QString controlTexts(QDialog *dialog, const QString &names);

class EditorDriver
{
public:
    EditorDriver();
    ~EditorDriver();

    kv::frmMain *main() const { return m_main.get(); }
    kv::DesignPane *pane() const;
    kv::CssTreeView *tree() const;
    MsgBoxScript &boxes() { return *m_boxes; }

    // The document text, saved, with the style tree built from it.
    void hold(const QString &text);
    // The text as a document of the kind (0 HTML, else style sheet) at the
    // path, its style view shown and the view's own notices forgotten.
    void holdAs(const QString &text, int kind, const QString &path);
    // Clicks the property node and chooses "ダイアログを開く(&D)...".
    bool openFromTree(const QString &property);
    // Types the property from the property list and ":" at `at`, then
    // chooses the value-list item by Enter.
    bool openFromValueList(int at, const QString &search, const QString &property, const QString &item);
    // How often the style tree has been rebuilt through SetCssView.
    int rebuilds() const { return m_rebuilds; }
    // Number of the text's undo states.
    int states() const;
    void undo();
    QTreeWidgetItem *propertyNode(const QString &property) const;

private:
    std::unique_ptr<MsgBoxScript> m_boxes;
    std::unique_ptr<kv::frmMain> m_main;
    std::unique_ptr<FakeServices> m_services;
    int m_rebuilds = 0;
};

// The tag-style editor's value box, installed while it lives.
class FakeTagBox : public kv::TagValueBox
{
public:
    explicit FakeTagBox(const QString &property);
    ~FakeTagBox() override;
    QString value() const override { return m_value; }
    void setValue(const QString &v) override { m_value = v; }
    QString property() const override { return m_property; }
    void recheckRegister() override { ++rechecks; }
    QString m_value = QStringLiteral("(未指定)");
    QString m_property;
    int rechecks = 0;
};

} // namespace kvtest
