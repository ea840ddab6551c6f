// The find and replace windows on a 10 MB page in the shown design pane,
// beside QTextDocument::find (and insertText) on a shown QPlainTextEdit
// holding the same page: one find click over the whole text, down and up,
// and 1,000 replace clicks, each replacing a hit and finding the next.
#include "benchsupport.h"
#include "core/common/mdlcss.h"
#include "core/text/texthistory.h"
#include "editor/designpane.h"
#include "platform/beep.h"
#include "tools/dlgconv.h"
#include "tools/dlgfind.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdio>

namespace {

// Times the find and replace windows by clicking their own buttons on a shown pane, and does the
// same work on a shown QPlainTextEdit in the same loop. The pane, its history and the status
// panels are locals of main handed over through the mdlCSS pointers, so these are set before the
// first window opens and cleared at the end. The find part crosses the whole text between two
// marks; the replace part walks through marks spread over it. Both parts report to one verdict,
// which gives the exit code.
constexpr qsizetype kChars = 10 * 1000 * 1000;
constexpr int kHits = 1000;
// The marks are spelled Marker and MARKER, so a hit needs a search that ignores case, as
// QTextDocument::find does by default.
const QString kWhat = QStringLiteral("marker");
// Two characters for six, so each replacement shortens the text by four and moves the later hits.
// It does not contain the word searched for, so a replaced hit cannot be found again.
const QString kWith = QStringLiteral("目印");

// The page with `hits` marks spread evenly over it, each at a line start.
QString markedPage(const QString &page, int hits)
{
    QString out;
    // A mark is 13 characters long, so 16 for each leaves enough room to build the text without
    // another allocation.
    out.reserve(page.size() + hits * 16);
    qsizetype done = 0;
    for (int k = 0; k < hits; ++k) {
        // Evenly spaced targets, each moved on to the next line start: with 1,000,032 characters
        // and 1,000 hits, k = 1 aims at 1,016 and k = 2 at 2,016. For the real page the product
        // nears ten thousand million, beyond 32 bits, so it must stay a qsizetype.
        qsizetype at = page.indexOf(QLatin1String("\r\n"), (page.size() - 32) * k / hits + 16);
        // With no further line break the mark goes to the end of the page. On a page of at least
        // 32 characters the targets do not go backwards, so at is never below done. Two targets
        // that meet the same break put their marks side by side, and the number of marks still
        // equals hits.
        at = at < 0 ? page.size() : at + 2;
        out += QStringView(page).mid(done, at - done);
        out += QStringLiteral("<b>Marker</b>");
        done = at;
    }
    out += QStringView(page).mid(done);
    return out;
}

// A shown reference editor with the page.
struct Reference
{
    QPlainTextEdit edit;
    explicit Reference(const QString &page)
    {
        edit.setLineWrapMode(QPlainTextEdit::NoWrap);
        edit.resize(800, 600);
        edit.show();
        edit.setPlainText(page);
        // Pending layout and paint events are handled here, before the caller times anything on
        // the editor.
        QApplication::processEvents();
    }
    QTextDocument *doc() { return edit.document(); }
};

} // namespace

int main(int argc, char **argv)
{
    bench::useOffscreen();
    QApplication app(argc, argv);
    kv::platform::setBeepHandler([] {});
    bench::Verdict verdict;
    const QString plain = bench::japanesePage(kChars, bench::japaneseWords(), 5);

    kv::DesignPane pane;
    pane.resize(800, 600);
    pane.show();
    kv::clsTextHistoryMng history;
    history.setTextBox(&pane);
    StatusPanels status;
    mdlCSS::rtxDesign = &pane;
    mdlCSS::TextHistory = &history;
    mdlCSS::StatusBar1 = &status;

    // Find over the whole text: a mark at the start and one at the end.
    {
        const QString page = QStringLiteral("<p>Marker one</p>\r\n") + plain
                             + QStringLiteral("<p>MARKER two</p>\r\n");
        // The first mark follows the three characters of the opening tag. No line break comes
        // before it, so this position holds in the reference too. QTextDocument counts a CRLF as
        // one character while last counts two, so last is compared with the pane only.
        const int first = 3;
        const int last = int(page.lastIndexOf(QLatin1String("MARKER")));
        pane.setText(page);
        history.Reset();
        Reference ref(page);
        QApplication::processEvents();
        std::vector<double> down, up, refDown, refUp;
        bool found = true;
        kv::dlgFind::ShowWindow();
        kv::dlgFind *find = kv::dlgFind::Instance();
        find->cmbFind->setEditText(kWhat);
        for (int run = 0; run < 7; ++run) {
            find->Option1[0]->click();
            // With the first mark selected, the search down has to go on to the last one, and the
            // search up then starts from there. Each click crosses about ten million characters.
            pane.setSelStart(first);
            pane.setSelLength(6);
            down.push_back(bench::timedMs([&] { find->cmdFind->click(); }));
            found = found && pane.SelStart() == last;
            find->Option1[1]->click();
            up.push_back(bench::timedMs([&] { find->cmdFind->click(); }));
            found = found && pane.SelStart() == first;

            QTextCursor c(ref.doc());
            c.setPosition(first + 6);
            // Setting the cursor is timed along with the search, so the reference also has to
            // select its hit and bring it into view.
            refDown.push_back(bench::timedMs([&] {
                c = ref.doc()->find(kWhat, c);
                ref.edit.setTextCursor(c);
            }));
            found = found && c.selectedText() == QLatin1String("MARKER");
            refUp.push_back(bench::timedMs([&] {
                c = ref.doc()->find(kWhat, c.selectionStart(), QTextDocument::FindBackward);
                ref.edit.setTextCursor(c);
            }));
            found = found && c.selectionStart() == first && c.selectedText() == QLatin1String("Marker");
        }
        kv::dlgFind::Unload();
        std::printf("page: %lld characters, %d lines\n", static_cast<long long>(page.size()), pane.blockCount());
        // A limit of 1.0 asks the window to be no slower than the bare search.
        verdict.ratio("find click down over the whole text", bench::median(down), bench::median(refDown), 1.0);
        verdict.ratio("find click up over the whole text", bench::median(up), bench::median(refUp), 1.0);
        verdict.check("both found the marks", found);
    }

    // 1,000 replace clicks, in turns of 100 with the reference, so a busy
    // machine weighs on both alike.
    {
        const QString page = markedPage(plain, kHits);
        std::vector<double> ours, theirs;
        bool replaced = true;
        for (int run = 0; run < 3; ++run) {
            pane.setText(page);
            history.Reset();
            Reference ref(page);
            QApplication::processEvents();
            kv::dlgConv::ShowWindow();
            kv::dlgConv *conv = kv::dlgConv::Instance();
            conv->Option1[0]->click();
            conv->cmbFind->setEditText(kWhat);
            conv->cmbConv->setEditText(kWith);
            // The first hit is found outside the timing on both sides, so each timed step starts
            // on a hit, replaces it and looks for the next.
            pane.setSelStart(0);
            conv->cmdFind->click();
            QTextCursor c = ref.doc()->find(kWhat, 0);
            double a = 0, b = 0;
            for (int done = 0; done < kHits; done += 100) {
                a += bench::timedMs([&] {
                    for (int i = 0; i < 100; ++i)
                        conv->cmdConv->click();
                    QApplication::processEvents();
                });
                b += bench::timedMs([&] {
                    // insertText replaces the hit the cursor has selected. After the last hit find
                    // returns a null cursor, which ends the loop; the inner test keeps it from
                    // reaching the editor.
                    for (int i = 0; i < 100 && !c.isNull(); ++i) {
                        c.insertText(kWith);
                        c = ref.doc()->find(kWhat, c);
                        if (!c.isNull())
                            ref.edit.setTextCursor(c);
                    }
                    QApplication::processEvents();
                });
            }
            ours.push_back(a);
            theirs.push_back(b);
            kv::dlgConv::Unload();
            const QString after = pane.Text();
            // The count of 1,000 relies on the generated page having no 目印 of its own.
            replaced = replaced && after.count(kWith) == kHits && !after.contains(kWhat, Qt::CaseInsensitive)
                       && history.CanUndo() && ref.doc()->toPlainText().count(kWith) == kHits;
        }
        verdict.ratio("1,000 replace clicks (find and insertText)", bench::median(ours), bench::median(theirs), 2.0);
        verdict.check("every hit replaced, by both", replaced);
    }
    // The pointers lead to locals of main, so they are cleared before those are destroyed on
    // return.
    mdlCSS::rtxDesign = nullptr;
    mdlCSS::TextHistory = nullptr;
    mdlCSS::StatusBar1 = nullptr;
    return verdict.exitCode();
}
