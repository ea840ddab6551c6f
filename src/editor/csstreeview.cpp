#include "editor/csstreeview.h"
#include "editor/dialogdispatch.h"

#include "core/common/errortrap.h"
#include "core/values/captions.h"
#include "core/common/doevents.h"
#include "core/text/editbuffer.h"
#include "core/common/kverror.h"
#include "core/text/keptview.h"
#include "core/common/mdlcss.h"
#include "core/common/msgbox.h"
#include "core/files/pathservices.h"
#include "core/css/styleblock.h"
#include "core/css/stylescanner.h"

#include <QApplication>
#include <QPointer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QRegularExpression>
#include <QStringBuilder>
#include <QStyledItemDelegate>
#include <algorithm>
#include <array>
#include <memory>

// The icons live in a resource of the static library.
static void initStyleTreeResources()
{
    Q_INIT_RESOURCE(styletree);
}

namespace kv {

namespace {

const Qt::CaseSensitivity CI = Qt::CaseInsensitive;

// Nodes come and go by the hundred thousand at every rebuild. They are cut
// from blocks of their own, so that deleting a tree spares the allocator
// merging every freed node with its neighbours; the blocks go back once no
// node is left, as at the start of every rebuild.
class NodePool
{
public:
    void *take(size_t size)
    {
        if (!m_free)
            grow(size);
        Free *f = m_free;
        m_free = f->next;
        ++m_live;
        return f;
    }
    void give(void *p)
    {
        auto *f = static_cast<Free *>(p);
        f->next = m_free;
        m_free = f;
        if (--m_live == 0) {
            m_free = nullptr;
            m_blocks.clear();
        }
    }

private:
    struct Free
    {
        Free *next;
    };
    void grow(size_t size)
    {
        constexpr size_t kPerBlock = 512;
        m_blocks.emplace_back(new char[size * kPerBlock]);
        char *b = m_blocks.back().get();
        for (size_t i = kPerBlock; i-- > 0;) {
            auto *f = reinterpret_cast<Free *>(b + i * size);
            f->next = m_free;
            m_free = f;
        }
    }
    Free *m_free = nullptr;
    size_t m_live = 0;
    std::vector<std::unique_ptr<char[]>> m_blocks;
};

NodePool &nodePool()
{
    static NodePool pool;
    return pool;
}

// A node of the tree keeps its text, image, key and occurrence in members
// and answers their roles (and its icon) from them: a sheet gives hundreds
// of thousands of nodes, and a role stored as item data costs allocations
// to make and to free at every rebuild. The key of a rule's node is made
// from its parts only when asked for.
class StyleNode : public QTreeWidgetItem
{
public:
    // A node with a key of its own (the document, a linked sheet).
    StyleNode(const QString &text, const QString &key, int image)
        : QTreeWidgetItem(UserType), m_text(text), m_key(key), m_image(image)
    {
    }
    // A selector (decl 0), key text + rule; a property of the selector sel,
    // key "K " + decl + sel + rule + text.
    StyleNode(const QString &text, int image, int occurrence, int rule, int decl = 0,
              const QString &sel = QString())
        : QTreeWidgetItem(UserType), m_text(text), m_sel(sel), m_image(image), m_occurrence(occurrence),
          m_rule(rule), m_decl(decl)
    {
    }

    static void *operator new(size_t size) { return nodePool().take(size); }
    static void operator delete(void *p) { nodePool().give(p); }

    QVariant data(int column, int role) const override
    {
        if (column == 0) {
            switch (role) {
            case Qt::DisplayRole:
            case Qt::EditRole:
                return m_text;
            case Qt::DecorationRole:
                return CssTreeView::nodeIcon(m_image);
            case CssTreeView::ImageRole:
                return m_image;
            case CssTreeView::KeyRole:
                return key();
            case CssTreeView::OccurrenceRole:
                return m_occurrence;
            default:
                break;
            }
        }
        return QTreeWidgetItem::data(column, role);
    }

    void setData(int column, int role, const QVariant &value) override
    {
        if (column != 0) {
            QTreeWidgetItem::setData(column, role, value);
            return;
        }
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            // The key stays what it was made from.
            keepKey();
            m_text = value.toString();
            break;
        case CssTreeView::ImageRole:
            m_image = value.toInt();
            break;
        case CssTreeView::KeyRole:
            keepKey();
            m_key = value.toString();
            break;
        case CssTreeView::OccurrenceRole:
            m_occurrence = value.toInt();
            break;
        default:
            QTreeWidgetItem::setData(column, role, value);
            return;
        }
        // The model tells the view of a change only for an item with a
        // column, which the base class gives once its text is set.
        if (columnCount() == 0)
            QTreeWidgetItem::setData(0, Qt::DisplayRole, m_text);
        else
            emitDataChanged();
    }

private:
    QString key() const
    {
        if (m_rule == 0)
            return m_key;
        if (m_decl == 0)
            return m_text + QString::number(m_rule);
        return QStringLiteral("K ") % QString::number(m_decl) % m_sel % QString::number(m_rule) % m_text;
    }
    void keepKey()
    {
        if (m_rule == 0)
            return;
        m_key = key();
        m_rule = 0;
        m_sel.clear();
    }

    QString m_text;
    QString m_key;
    QString m_sel;
    int m_image;
    int m_occurrence = 1;
    int m_rule = 0; // 0: the key is m_key
    int m_decl = 0;
};

QTreeWidgetItem *makeNode(const QString &text, const QString &key, int image)
{
    return new StyleNode(text, key, image);
}

void setPanel(int panel, const QString &text)
{
    if (mdlCSS::StatusBar1)
        mdlCSS::StatusBar1->setPanelText(panel, text);
}

// Value of an attribute of one tag's text; null when the tag has none.
QString attributeValue(QStringView tag, QLatin1String name)
{
    const int n = int(tag.size());
    int p = 0;
    while ((p = int(tag.indexOf(name, p, CI))) >= 0) {
        const int at = p;
        p += int(name.size());
        if (at == 0 || !tag[at - 1].isSpace())
            continue;
        int j = p;
        while (j < n && tag[j].isSpace())
            ++j;
        if (j >= n || tag[j] != QLatin1Char('='))
            continue;
        ++j;
        while (j < n && tag[j].isSpace())
            ++j;
        if (j < n && (tag[j] == QLatin1Char('"') || tag[j] == QLatin1Char('\''))) {
            const QChar q = tag[j];
            int e = int(tag.indexOf(q, j + 1));
            if (e < 0)
                e = n;
            return tag.mid(j + 1, e - j - 1).toString().trimmed();
        }
        int e = j;
        while (e < n && !tag[e].isSpace() && tag[e] != QLatin1Char('>'))
            ++e;
        QString v = tag.mid(j, e - j).toString();
        if (v.endsWith(QLatin1Char('/')) && e < n && tag[e] == QLatin1Char('>'))
            v.chop(1);
        return v;
    }
    return QString();
}

// The "@import" paths of the style elements in t[from, to).
QStringList styleElementImports(const QString &t, int from, int to)
{
    QStringList out;
    int p = from;
    while ((p = FindStyleStartTag(t, p, to)) >= 0) {
        const int gt = int(t.indexOf(QLatin1Char('>'), p));
        if (gt < 0 || gt >= to)
            break;
        int e = int(t.indexOf(QLatin1String("</style>"), gt, CI));
        if (e < 0 || e > to)
            e = to;
        out += GetImportPaths(QStringView(t).mid(gt + 1, e - gt - 1));
        p = e;
    }
    return out;
}

// Property names repeat all over a sheet: the nodes of one name share one
// string, so that a tree holds and frees a few hundred names rather than
// one for each node. A small table keyed by the length and the first and
// last letters finds nearly all of them again.
class SharedNames
{
public:
    QString operator()(const QString &name)
    {
        if (name.isEmpty())
            return name;
        const size_t h = (size_t(name.size()) * 31 + name.front().unicode()) * 31 + name.back().unicode();
        QString &slot = m_slots[h % m_slots.size()];
        if (slot != name)
            slot = name;
        return slot;
    }

private:
    std::array<QString, 509> m_slots;
};

// A closed rule of the work area: its selector as the tree shows it.
struct RuleSpan
{
    QString selector;
    int open;
    int close;
};

// A selector spelt in ASCII alone, compared and hashed ignoring letter case
// without a folded copy of it.
struct AsciiCaseless
{
    QString text;
};

bool operator==(const AsciiCaseless &a, const AsciiCaseless &b) noexcept
{
    const qsizetype n = a.text.size();
    if (b.text.size() != n)
        return false;
    const QChar *p = a.text.constData();
    const QChar *q = b.text.constData();
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = p[i].unicode();
        char16_t y = q[i].unicode();
        if (x != y) {
            if (x >= u'A' && x <= u'Z')
                x += 32;
            if (y >= u'A' && y <= u'Z')
                y += 32;
            if (x != y)
                return false;
        }
    }
    return true;
}

size_t qHash(const AsciiCaseless &k, size_t seed) noexcept
{
    quint64 h = 0xcbf29ce484222325ULL ^ seed;
    for (const QChar c : k.text) {
        char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z')
            u += 32;
        h = (h ^ u) * 0x100000001b3ULL;
    }
    return size_t(h ^ (h >> 32));
}

bool isAscii(const QString &s)
{
    for (const QChar c : s) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

// Which occurrence of its name each rule's selector is, letters compared
// as upper case; and the first rule of each name that comes again, letters
// compared as lower case.
struct SelectorCounts
{
    std::vector<int> occurrence;
    QList<int> duplicated;
};

SelectorCounts countSelectors(const std::vector<RuleSpan> &rules)
{
    SelectorCounts c;
    c.occurrence.reserve(rules.size());
    const bool ascii = std::all_of(rules.begin(), rules.end(),
                                   [](const RuleSpan &r) { return isAscii(r.selector); });
    if (ascii) {
        // In ASCII both comparisons are one: a table of the first rule and
        // the count of each name.
        struct Seen
        {
            int first = -1;
            int count = 0;
        };
        QHash<AsciiCaseless, Seen> seen;
        seen.reserve(qsizetype(rules.size()));
        for (size_t i = 0; i < rules.size(); ++i) {
            Seen &e = seen[AsciiCaseless{rules[i].selector}];
            if (e.count++ == 0)
                e.first = int(i);
            else if (e.count == 2)
                c.duplicated << e.first;
            c.occurrence.push_back(e.count);
        }
        return c;
    }
    QHash<QString, int> count;
    QHash<QString, int> first;
    count.reserve(qsizetype(rules.size()));
    first.reserve(qsizetype(rules.size()));
    for (size_t i = 0; i < rules.size(); ++i) {
        const QString &s = rules[i].selector;
        c.occurrence.push_back(++count[s.toUpper()]);
        const QString l = s.toLower();
        auto it = first.find(l);
        if (it == first.end()) {
            first.insert(l, int(i));
        } else if (it.value() >= 0) {
            c.duplicated << it.value();
            it.value() = -1;
        }
    }
    return c;
}

// Whether the selector s followed by its rule number reads as a number,
// which no block's selector may. One starting with a letter or a mark
// that no number starts with never does, and is not asked.
bool mayReadAsNumber(const QString &s, int rule)
{
    const char16_t c = s.front().unicode();
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'#' || c == u'*' || c == u':'
        || c == u'[')
        return false;
    bool numeric = false;
    (s + QString::number(rule)).toDouble(&numeric);
    return numeric;
}

// The window stays disabled, under the busy cursor and without repaints of
// the tree while it is rebuilt. Disabling the window takes the keyboard focus
// away; the author goes on typing where he was once the tree is built.
class RebuildScope
{
public:
    explicit RebuildScope(QTreeWidget *tree) : m_tree(tree), m_win(tree->window()), m_focused(m_win->focusWidget())
    {
        m_win->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_tree->setUpdatesEnabled(false);
    }
    ~RebuildScope() { finish(); }
    RebuildScope(const RebuildScope &) = delete;
    RebuildScope &operator=(const RebuildScope &) = delete;

    void finish()
    {
        if (m_finished)
            return;
        m_finished = true;
        m_tree->setUpdatesEnabled(true);
        m_win->setEnabled(true);
        if (m_focused && m_focused->isEnabled() && m_focused->isVisible())
            m_focused->setFocus(Qt::OtherFocusReason);
        QApplication::restoreOverrideCursor();
    }

private:
    QTreeWidget *m_tree;
    QWidget *m_win;
    QPointer<QWidget> m_focused;
    bool m_finished = false;
};

// The file name of the document ("" once the file is gone), or
// "新しい文書" for one never saved.
QString documentNodeText()
{
    if (mdlCSS::CurrentFilePath.isEmpty())
        return QStringLiteral("新しい文書");
    const QFileInfo fi(mdlCSS::CurrentFilePath);
    return fi.exists() ? fi.fileName() : QString();
}

// The closed rules of the work area, in document order.
std::vector<RuleSpan> scanRules(const QString &w)
{
    std::vector<RuleSpan> rules;
    StyleScanner sc(w);
    StyleRuleSpan r;
    while (sc.nextRule(r)) {
        if (r.close < 0)
            break;
        rules.push_back({std::move(r.selector).trimmed(), r.open, r.close});
    }
    return rules;
}

// The selector nodes with their declarations; the declarations are
// numbered across all rules of the work area.
class RuleNodes
{
public:
    explicit RuleNodes(const QString &workArea) : m_w(workArea) {}

    QTreeWidgetItem *rule(const RuleSpan &r, int k, int occurrence)
    {
        auto *sn = new StyleNode(r.selector, CssTreeView::Selector, occurrence, k);
        m_counts.clear();
        m_props.clear();
        for (const StyleDeclSpan &d : StyleScanner::blockItems(m_w, r.open + 1, r.close)) {
            if (d.nested)
                continue;
            ++m_declarations;
            // Custom properties are case-sensitive.
            const QString trimmed = d.name.trimmed();
            const QString name = m_names(StyleScanner::isCustomProperty(trimmed) ? trimmed : trimmed.toLower());
            auto counted = std::find_if(m_counts.begin(), m_counts.end(),
                                        [&name](const auto &p) { return p.first == name; });
            if (counted == m_counts.end())
                counted = m_counts.insert(m_counts.end(), {name, 0});
            m_props << new StyleNode(name, CssTreeView::Property, ++counted->second, k, m_declarations, r.selector);
        }
        sn->addChildren(m_props);
        return sn;
    }

private:
    const QString &m_w;
    int m_declarations = 0;
    SharedNames m_names;
    // The names of one rule's declarations with their counts: a few each,
    // so a list does better than a hash set up per rule.
    std::vector<std::pair<QString, int>> m_counts;
    QList<QTreeWidgetItem *> m_props;
};

void addImportNodes(QList<QTreeWidgetItem *> &linked, const QStringList &paths, QChar letter)
{
    int n = 0;
    for (const QString &p : paths)
        linked << makeNode(p, letter + QString::number(n++) + p, CssTreeView::LinkedSheet);
}

// The style sheets the LINK tags of the head name with rel="stylesheet".
void addHeadLinkNodes(QList<QTreeWidgetItem *> &linked, QStringView head)
{
    int n = 0;
    int p = 0;
    while ((p = int(head.indexOf(QLatin1String("<LINK"), p, CI))) >= 0) {
        const int gt = int(head.indexOf(QLatin1Char('>'), p));
        const int pe = gt < 0 ? int(head.size()) : gt + 1;
        const QStringView tag = head.mid(p, pe - p);
        if (attributeValue(tag, QLatin1String("rel")).toUpper() == QLatin1String("STYLESHEET")) {
            const QString href = attributeValue(tag, QLatin1String("href"));
            if (!href.isNull()) {
                linked << makeNode(href, QStringLiteral("K") + QString::number(n) + href, CssTreeView::LinkedSheet);
                ++n;
            }
        }
        p = pe;
        DoEvents();
    }
}

// The linked style sheets, from the text itself. False (after telling the
// author) when the document's HEAD is not closed.
bool linkedSheetNodes(QList<QTreeWidgetItem *> &linked)
{
    const QString x = mdlCSS::rtxDesign ? mdlCSS::rtxDesign->Text() : QString();
    if (mdlCSS::DocKind == 1) {
        addImportNodes(linked, GetImportPaths(x), QLatin1Char('K'));
        return true;
    }
    if (mdlCSS::DocKind != 0)
        return true;
    const HeadTags tags = mdlCSS::rtxDesign ? FindHeadTags(*mdlCSS::rtxDesign) : HeadTags();
    const int h = tags.open;
    if (h < 0) {
        addImportNodes(linked, styleElementImports(x, 0, int(x.size())), QLatin1Char('L'));
        return true;
    }
    const int he = tags.close;
    if (he < h) {
        MsgBox(QStringLiteral("HEADタグが閉じられていません."), vbCritical, QStringLiteral("構文チェック"));
        return false;
    }
    addHeadLinkNodes(linked, QStringView(x).mid(h + 5, he - h - 5));
    addImportNodes(linked, styleElementImports(x, h, he), QLatin1Char('L'));
    return true;
}

// One notice for all duplicated selectors, each named once as first written.
void noticeDuplicates(const std::vector<RuleSpan> &rules, QList<int> duplicated)
{
    if (duplicated.isEmpty())
        return;
    std::sort(duplicated.begin(), duplicated.end());
    QStringList names;
    for (int i = 0; i < duplicated.size() && i < 20; ++i)
        names << QStringLiteral("[ ") + rules[size_t(duplicated[i])].selector + QStringLiteral(" ]");
    if (duplicated.size() > 20)
        names << QStringLiteral("…");
    MsgBox(QStringLiteral("セレクタ ") + names.join(QLatin1Char(' ')) + QStringLiteral(" が")
               + QStringLiteral("重複して存在しています.") + QStringLiteral("\r\n")
               + QStringLiteral("「適化(アジャスト)」ツールを利用して解消して下さい."),
           vbInformation, QStringLiteral("重複セレクタチェック"));
}

bool isRemoteAddress(const QString &link)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    return link.startsWith(QLatin1String("//")) || link.contains(QLatin1String("://"))
           || (scheme.match(link).hasMatch() && !QFileInfo(link).isAbsolute());
}

} // namespace

// The sizes of the rows. The column is as wide as its widest row, and while
// one tree is built, laid out and shown the view asks for the same rows'
// sizes several times, each answer laying the text out anew. A node shows
// its text and icon alone, so a row's size follows from them under one
// font and icon size. The sizes are forgotten at every rebuild.
class StyleRowSizes : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int image = index.data(CssTreeView::ImageRole).toInt();
        if (image < 1 || image > 4)
            return QStyledItemDelegate::sizeHint(option, index);
        if (option.font != m_font || option.decorationSize != m_decorationSize
            || option.features != m_features || option.decorationPosition != m_decorationPosition
            || option.displayAlignment != m_displayAlignment) {
            forget();
            m_font = option.font;
            m_decorationSize = option.decorationSize;
            m_features = option.features;
            m_decorationPosition = option.decorationPosition;
            m_displayAlignment = option.displayAlignment;
        }
        const QString text = index.data(Qt::DisplayRole).toString();
        QHash<QString, QSize> &sizes = m_sizes[size_t(image)];
        auto it = sizes.constFind(text);
        if (it != sizes.constEnd())
            return *it;
        const QSize size = QStyledItemDelegate::sizeHint(option, index);
        sizes.insert(text, size);
        return size;
    }

    void forget() const
    {
        for (QHash<QString, QSize> &sizes : m_sizes)
            sizes.clear();
    }

private:
    mutable std::array<QHash<QString, QSize>, 5> m_sizes; // by image
    mutable QFont m_font;
    mutable QSize m_decorationSize;
    mutable QStyleOptionViewItem::ViewItemFeatures m_features;
    mutable QStyleOptionViewItem::Position m_decorationPosition = QStyleOptionViewItem::Left;
    mutable Qt::Alignment m_displayAlignment;
};

CssTreeView::CssTreeView(QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("tvwCSS"));
    setHeaderHidden(true);
    setColumnCount(1);
    setUniformRowHeights(true);
    m_rowSizes = new StyleRowSizes(this);
    setItemDelegate(m_rowSizes);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setExpandsOnDoubleClick(true);
    // Long property names are shown whole: the column is as wide as its
    // widest row and a horizontal scroll bar shows what the pane cannot.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setTextElideMode(Qt::ElideNone);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    auto menu = [this](const char *name, const QString &title) {
        auto *m = new QMenu(title, this);
        m->setObjectName(QLatin1String(name));
        return m;
    };
    auto entry = [](QMenu *m, const char *name, const QString &text) {
        QAction *a = m->addAction(text);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    mnutvwCss = menu("mnutvwCss", QStringLiteral("TvwCss"));
    mnuWizard = entry(mnutvwCss, "mnuWizard", QStringLiteral("ウィザードを開く(&W)..."));
    mnuCssSort1 = entry(mnutvwCss, "mnuCssSort1", QStringLiteral("ソート(&S)"));
    mnuRenew1 = entry(mnutvwCss, "mnuRenew1", QStringLiteral("更新(&N)"));
    mnuTvwCss2 = menu("mnuTvwCss2", QStringLiteral("tvwCss2"));
    mnuDialog = entry(mnuTvwCss2, "mnuDialog", QStringLiteral("ダイアログを開く(&D)..."));
    mnuCssSort2 = entry(mnuTvwCss2, "mnuCssSort2", QStringLiteral("ソート(&S)"));
    mnuRenew2 = entry(mnuTvwCss2, "mnuRenew2", QStringLiteral("更新(&N)"));
    mnuTvwCSSroot = menu("mnuTvwCSSroot", QStringLiteral("tvwCSSroot"));
    mnuCssSort = entry(mnuTvwCSSroot, "mnuCssSort", QStringLiteral("ソート(&S)"));
    mnuRenew3 = entry(mnuTvwCSSroot, "mnuRenew3", QStringLiteral("更新(&N)"));

    connect(mnuWizard, &QAction::triggered, this, [this] {
        if (QTreeWidgetItem *n = selectedNode())
            DialogDispatch::mnuWizard_Click(n->text(0), window());
    });
    connect(mnuDialog, &QAction::triggered, this, [this] {
        if (QTreeWidgetItem *n = selectedNode())
            DialogDispatch::mnuDialog_Click(n->text(0), [this] { return SelectPropertyNode(); }, window());
    });
    auto sortSelectors = [this] {
        if (QTreeWidgetItem *d = documentNode())
            d->sortChildren(0, Qt::AscendingOrder);
    };
    connect(mnuCssSort, &QAction::triggered, this, sortSelectors);
    connect(mnuCssSort1, &QAction::triggered, this, sortSelectors);
    connect(mnuCssSort2, &QAction::triggered, this, [this] {
        QTreeWidgetItem *n = selectedNode();
        if (n && n->parent())
            n->parent()->sortChildren(0, Qt::AscendingOrder);
    });
    for (QAction *a : {mnuRenew1, mnuRenew2, mnuRenew3})
        connect(a, &QAction::triggered, this, &CssTreeView::RefreshCssView);

    // The click is handled once the view has finished with the event: a
    // linked sheet rebuilds the tree and deletes the clicked node.
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item, int) {
        const QPersistentModelIndex idx(indexFromItem(item));
        QMetaObject::invokeMethod(this, [this, idx] {
            if (idx.isValid())
                NodeClick(itemFromIndex(idx));
        }, Qt::QueuedConnection);
    });

    // The pop-up entries open their windows through the dispatch, over the
    // main window; a P editor gets the node's declaration selected anew.
    SetDefaultCss();
}

bool CssTreeView::SelectPropertyNode()
{
    QTreeWidgetItem *node = selectedNode();
    QTreeWidgetItem *sel = node ? node->parent() : nullptr;
    if (!sel || imageOf(node) != Property)
        return false;
    return SelectCssProperty(sel->text(0), node->text(0), sel->data(0, OccurrenceRole).toInt(),
                             node->data(0, OccurrenceRole).toInt())
           == 1;
}

QIcon CssTreeView::nodeIcon(int image)
{
    static const char *const files[5] = {nullptr, ":/styletree/selector.svg", ":/styletree/property.svg",
                                         ":/styletree/linkedsheet.svg", ":/styletree/document.svg"};
    static QIcon icons[5];
    if (image < 1 || image > 4)
        return QIcon();
    if (icons[image].isNull()) {
        initStyleTreeResources();
        icons[image] = QIcon(QString::fromLatin1(files[image]));
    }
    return icons[image];
}

int CssTreeView::imageOf(const QTreeWidgetItem *node)
{
    return node ? node->data(0, ImageRole).toInt() : 0;
}

QTreeWidgetItem *CssTreeView::documentNode() const
{
    return topLevelItemCount() > 0 ? topLevelItem(0) : nullptr;
}

QTreeWidgetItem *CssTreeView::selectedNode() const
{
    QTreeWidgetItem *n = currentItem();
    return (n && n->isSelected()) ? n : nullptr;
}

void CssTreeView::SetDefaultCss()
{
    Trapped(QStringLiteral("Main.SetDefaultCss"), [this] {
        clear();
        m_rowSizes->forget();
        addTopLevelItem(makeNode(QStringLiteral("新しい文書"), QStringLiteral("rt"), Document));
    });
}

void CssTreeView::RefreshCssView()
{
    KeptView kept(mdlCSS::rtxDesign);
    SetCssView();
    kept.restore();
    mdlCSS::ShowLineNumber();
}

void CssTreeView::SetCssView()
{
    GetCssWorkArea();
    RebuildScope scope(this);
    QTreeWidgetItem *doc = nullptr;
    QList<QTreeWidgetItem *> selectorNodes;
    auto flushSelectors = [&] {
        if (doc && !selectorNodes.isEmpty())
            doc->addChildren(selectorNodes);
        selectorNodes.clear();
    };
    try {
        BusyScope busy;
        clear();
        m_rowSizes->forget();
        doc = makeNode(documentNodeText(), QStringLiteral("fn"), Document);
        addTopLevelItem(doc);

        const QString w = mdlCSS::CssWorkArea;
        const std::vector<RuleSpan> rules = scanRules(w);
        const SelectorCounts counts = countSelectors(rules);
        selectorNodes.reserve(qsizetype(rules.size()));
        RuleNodes nodes(w);
        for (size_t i = 0; i < rules.size(); ++i) {
            const int k = int(i) + 1;
            if (rules[i].selector.isEmpty() || mayReadAsNumber(rules[i].selector, k)) {
                flushSelectors();
                scope.finish();
                MsgBox(QStringLiteral("有効なセレクタがないブロックがあります."), vbCritical,
                       QStringLiteral("スタイルビュー更新"));
                return;
            }
            selectorNodes << nodes.rule(rules[i], k, counts.occurrence[i]);
            DoEvents();
        }
        flushSelectors();

        QList<QTreeWidgetItem *> linked;
        const bool headClosed = linkedSheetNodes(linked);
        addTopLevelItems(linked);
        doc->setExpanded(true);
        scope.finish();
        if (headClosed)
            noticeDuplicates(rules, counts.duplicated);
    } catch (const std::exception &e) {
        flushSelectors();
        scope.finish();
        ReportError(QStringLiteral("Main.SetCssView"), e);
    }
}

void CssTreeView::NodeClick(QTreeWidgetItem *node)
{
    if (!node)
        return;
    try {
        m_svc->SelectSourceTab();
        m_svc->DelTempFiles();
        EditBuffer *ed = mdlCSS::rtxDesign;
        const int image = imageOf(node);
        if (image == Selector || image == Property) {
            setEnabled(false);
            if (image == Selector) {
                SelectCssRule(node->text(0), node->data(0, OccurrenceRole).toInt());
            } else if (QTreeWidgetItem *sel = node->parent()) {
                SelectCssProperty(sel->text(0), node->text(0), sel->data(0, OccurrenceRole).toInt(),
                                  node->data(0, OccurrenceRole).toInt());
            }
            setEnabled(true);
            setPanel(2, image == Selector ? QString() : GetPropertyCaption(node->text(0)));
            mdlCSS::ShowLineNumber();
            if (ed && ed->SelLength() != 0)
                m_svc->EnableCopyCut();
            m_svc->CheckPosition();
        } else if (image == LinkedSheet) {
            openLinkedSheet(node->text(0));
        } else if (image == Document) {
            if (!mdlCSS::CurrentFilePath.isEmpty())
                m_svc->ShowDocumentCaption();
            setPanel(2, QString());
            if (ed) {
                ed->setSelLength(0);
                ed->setSelStart(0);
            }
            mdlCSS::ShowLineNumber();
            m_svc->CheckPosition();
        }
    } catch (const std::exception &e) {
        setEnabled(true);
        ReportError(QStringLiteral("Main.tvwNodeClick"), e);
    }
}

void CssTreeView::openLinkedSheet(const QString &text)
{
    const int answer = m_svc->ConfirmSaveChanges();
    if (answer == 1 || answer == 2)
        return;
    const QString path = isRemoteAddress(text) ? QString()
                                               : GetAbsolutePath(mdlCSS::CurrentFilePath, text);
    if (path.isEmpty()) {
        MsgBox(QStringLiteral("ローカルサイト外のファイルは編集できません."), vbInformation,
               QStringLiteral("ファイル取得"));
        return;
    }
    const QFileInfo fi(path);
    if (!fi.exists()) {
        MsgBox(QStringLiteral("ファイル ") + text + QStringLiteral(" は見つかりませんでした."),
               vbInformation, QStringLiteral("ファイルが見つかりませんでした"));
        return;
    }
    auto unreadable = [] {
        MsgBox(QStringLiteral("選択されたファイルは存在しません."), vbCritical,
               QStringLiteral("ファイルが見つかりません"));
    };
    if (!fi.isFile()) {
        unreadable();
        return;
    }
    // Nothing of the shown document changes until the file is read.
    QString loaded;
    int code = mdlCSS::CodeType;
    if (!m_svc->LoadStyleSheet(path, loaded, code))
        return;
    mdlCSS::CurrentFilePath = path;
    mdlCSS::CodeType = code;
    if (mdlCSS::rtxDesign)
        mdlCSS::rtxDesign->setText(loaded);
    m_svc->MarkSaved();
    m_svc->SelectSourceTab();
    m_svc->DelTempFiles();
    mdlCSS::DocKind = 1;
    m_svc->ShowDocumentCaption();
    SetCssView();
    m_svc->ResetEditCommands();
    setPanel(2, QString());
    m_svc->HideSiteSelection();
    m_svc->CheckPosition();
}

void CssTreeView::showMenu(QMenu *menu, const QPoint &globalPos)
{
    m_svc->ShowPopupMenu(menu, globalPos);
}

void CssTreeView::MouseDown(Qt::MouseButton button, const QPoint &globalPos)
{
    try {
        QTreeWidgetItem *n = selectedNode();
        if (!n || n->text(0).isEmpty())
            return;
        const int image = imageOf(n);
        if (image == LinkedSheet)
            return;
        if (button != Qt::RightButton) {
            m_svc->HideEditorPopup();
            return;
        }
        if (image == Selector) {
            showMenu(mnutvwCss, globalPos);
        } else if (image == Property) {
            if (mdlCSS::rtxDesign && mdlCSS::rtxDesign->SelLength() != 0)
                showMenu(mnuTvwCss2, globalPos);
        } else if (image == Document) {
            showMenu(mnuTvwCSSroot, globalPos);
        }
    } catch (const std::exception &e) {
        ReportError(QStringLiteral("Main.tvwCssMouseDown"), e);
    }
}

void CssTreeView::mousePressEvent(QMouseEvent *e)
{
    MouseDown(e->button(), e->globalPosition().toPoint());
    // A right click acts on the selected node and leaves the selection.
    if (e->button() == Qt::RightButton) {
        e->accept();
        return;
    }
    QTreeWidget::mousePressEvent(e);
}

void CssTreeView::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::RightButton) {
        e->accept();
        return;
    }
    QTreeWidget::mouseReleaseEvent(e);
}

void CssTreeView::contextMenuEvent(QContextMenuEvent *e)
{
    e->accept();
}

void CssTreeView::changeEvent(QEvent *e)
{
    // Another style draws the rows another size.
    if (e->type() == QEvent::StyleChange)
        m_rowSizes->forget();
    QTreeWidget::changeEvent(e);
}

} // namespace kv
