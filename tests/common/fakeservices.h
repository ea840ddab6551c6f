/*
 * Routes the virtual calls of kv::Services through one macro: when the function of the same name
 * in `on` is set it runs alone, and when it is empty the call goes to the set held in m_inner. The
 * constructors pick that inner set before the object makes itself known, so forwarding ends at the
 * earlier set and not at the object itself. The functions in `on` are looked up at the moment of
 * the call, so a test can set, change or clear them while the object lives.
 */
#pragma once
// Stands in for the program's services. Each entry runs the function set in
// `on` and otherwise the set it wraps: the neutral one, or a main window's
// own. For its lifetime it is offered to the windows opened by name and,
// given a main window, handed to the window and its parts.
#include "platform/services.h"

#include <QMenu>
#include <QPoint>
#include <QPointer>
#include <QUrl>
#include <functional>
#include <optional>

#include "mainwindow/frmmain.h"

namespace kvtest {

class FakeServices : public kv::Services
{
public:
    FakeServices();
    explicit FakeServices(kv::frmMain &window);
    ~FakeServices() override;
    // A copy would not be the object that the window or the offer refers to, and its destructor
    // would hand the window its services a second time.
    FakeServices(const FakeServices &) = delete;
    FakeServices &operator=(const FakeServices &) = delete;

    // The set this one wraps: the one offered before, or the window's own.
    kv::Services &inner() const { return *m_inner; }

    // A field has to carry the exact name of its service method, because the macro below uses one
    // name for both. A field without its KV_FAKE line would never be looked at.
    struct Entries
    {
        using Step = std::function<void()>;
        Step ShowFind, ShowConv, UnloadFind, UnloadConv;
        std::function<int()> ConfirmSaveChanges;
        Step SetDefaultHtml, NewCssDocument, OpenFile, WriteFile, SaveFileAs;
        std::function<void(const QString &)> OpenSiteFile, LoadRenamedFile;
        // The second and third parameters refer to the caller's own variables, so whatever a
        // function set here assigns to them is what the caller sees.
        std::function<bool(const QString &, QString &, int &)> LoadStyleSheet;
        Step MarkSaved, ShowDocumentCaption;
        std::function<int()> DocModified;
        Step GetCssWorkArea, SetCssView, SetDefaultCss, SelectStyleRoot, InsCssLink, OrderCss,
            ExecDeprecated, ShowPropertyList;
        std::function<QString()> PropertyListText;
        Step GetNewSiteFolder, SetFileView;
        std::function<bool()> SiteOpen;
        Step Set1stLScmb;
        std::function<void(const QString &)> SelectFileNode;
        Step SelectFirstNodes;
        std::function<void(const QString &)> ShowImagePreview;
        Step HideSiteSelection;
        std::function<bool(const QString &, const QString &)> CopyIntoFolder;
        std::function<void(const QString &)> SetCaption;
        Step DelTempFiles, ShowPreview, SetWBMenu;
        std::function<void(int)> SetWBFontSize;
        std::function<QByteArray(const QString &, int)> EncodeForPreview;
        std::function<bool(const QUrl &)> OpenDefaultBrowser;
        std::function<bool(const QString &, const QString &)> StartProgram;
        Step SelectSourceTab, ShowHelpFile, SetPaneLayout, ApplyFontSizes, Form_Resize;
        std::function<void(QMenu *, const QPoint &)> ShowPopupMenu;
        Step HideEditorPopup, UnloadPopupMenu, CloseModelessWindows, ResetEditCommands, CheckPosition,
            SetTugMenuTrue, SetTugMenuFalse, EnableCopyCut;
    };
    // Starts with empty functions, so a new object behaves like the set it wraps. A function that
    // should add to the normal behaviour calls inner() for it; calling the same entry on this
    // object would run the function again without end.
    Entries on;

// The parameters and arguments come in their own parentheses so that their commas do not split the
// macro's arguments. The conditional also serves void entries, since both branches are then void
// and a void expression may be returned. With `override` the compiler rejects a signature that
// differs from the base class.
#define KV_FAKE(R, name, params, args) \
    R name params override { return on.name ? on.name args : m_inner->name args; }
    KV_FAKE(void, ShowFind, (), ())
    KV_FAKE(void, ShowConv, (), ())
    KV_FAKE(void, UnloadFind, (), ())
    KV_FAKE(void, UnloadConv, (), ())
    KV_FAKE(int, ConfirmSaveChanges, (), ())
    KV_FAKE(void, SetDefaultHtml, (), ())
    KV_FAKE(void, NewCssDocument, (), ())
    KV_FAKE(void, OpenFile, (), ())
    KV_FAKE(void, WriteFile, (), ())
    KV_FAKE(void, SaveFileAs, (), ())
    KV_FAKE(void, OpenSiteFile, (const QString &p), (p))
    KV_FAKE(void, LoadRenamedFile, (const QString &p), (p))
    KV_FAKE(bool, LoadStyleSheet, (const QString &p, QString &t, int &c), (p, t, c))
    KV_FAKE(void, MarkSaved, (), ())
    KV_FAKE(void, ShowDocumentCaption, (), ())
    KV_FAKE(int, DocModified, (), ())
    KV_FAKE(void, GetCssWorkArea, (), ())
    KV_FAKE(void, SetCssView, (), ())
    KV_FAKE(void, SetDefaultCss, (), ())
    KV_FAKE(void, SelectStyleRoot, (), ())
    KV_FAKE(void, InsCssLink, (), ())
    KV_FAKE(void, OrderCss, (), ())
    KV_FAKE(void, ExecDeprecated, (), ())
    KV_FAKE(void, ShowPropertyList, (), ())
    KV_FAKE(QString, PropertyListText, (), ())
    KV_FAKE(void, GetNewSiteFolder, (), ())
    KV_FAKE(void, SetFileView, (), ())
    KV_FAKE(bool, SiteOpen, (), ())
    KV_FAKE(void, Set1stLScmb, (), ())
    KV_FAKE(void, SelectFileNode, (const QString &p), (p))
    KV_FAKE(void, SelectFirstNodes, (), ())
    KV_FAKE(void, ShowImagePreview, (const QString &p), (p))
    KV_FAKE(void, HideSiteSelection, (), ())
    KV_FAKE(bool, CopyIntoFolder, (const QString &f, const QString &t), (f, t))
    KV_FAKE(void, SetCaption, (const QString &c), (c))
    KV_FAKE(void, DelTempFiles, (), ())
    KV_FAKE(void, ShowPreview, (), ())
    KV_FAKE(void, SetWBMenu, (), ())
    KV_FAKE(void, SetWBFontSize, (int s), (s))
    KV_FAKE(QByteArray, EncodeForPreview, (const QString &t, int c), (t, c))
    KV_FAKE(bool, OpenDefaultBrowser, (const QUrl &u), (u))
    KV_FAKE(bool, StartProgram, (const QString &p, const QString &a), (p, a))
    KV_FAKE(void, SelectSourceTab, (), ())
    KV_FAKE(void, ShowHelpFile, (), ())
    KV_FAKE(void, SetPaneLayout, (), ())
    KV_FAKE(void, ApplyFontSizes, (), ())
    KV_FAKE(void, Form_Resize, (), ())
    KV_FAKE(void, ShowPopupMenu, (QMenu *m, const QPoint &p), (m, p))
    KV_FAKE(void, HideEditorPopup, (), ())
    KV_FAKE(void, UnloadPopupMenu, (), ())
    KV_FAKE(void, CloseModelessWindows, (), ())
    KV_FAKE(void, ResetEditCommands, (), ())
    KV_FAKE(void, CheckPosition, (), ())
    KV_FAKE(void, SetTugMenuTrue, (), ())
    KV_FAKE(void, SetTugMenuFalse, (), ())
    KV_FAKE(void, EnableCopyCut, (), ())
#undef KV_FAKE

private:
    // Not owned, and used by every forwarded call, so the wrapped set has to outlive this object.
    kv::Services *m_inner;
    // Stays null after the default constructor and turns null when the window is destroyed first;
    // in both cases the destructor has no window to restore.
    QPointer<kv::frmMain> m_window;
    // Filled by the default constructor only. As the last member it is destroyed first, while
    // m_inner is still there.
    std::optional<kv::ServicesScope> m_offered;
};

} // namespace kvtest
