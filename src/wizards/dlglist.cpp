/*
 * Edits the marker, marker image and marker position of a ul or ol rule. The two element kinds
 * have separate keyword lists stacked in one grid cell, and the element held in members() decides
 * which is visible, filled and read. Values go from the selected rule into members() in GetVal, to
 * the controls in GetProperty and back in SetVal, from where Rule builds the CSS.
 */
#include "wizards/dlglist.h"

#include "pickers/controls.h"
#include "wizards/wizardfields.h"
#include "wizards/wizardpolicies.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kv {

namespace {

const int kImageCode = 5; // ImgUrlTarget of the marker image

// Any element other than "ol", an empty one included, counts as ul. Works without a dialog object,
// since members() is static.
bool isOl()
{
    return dlgList::members().sel.Element == QLatin1String("ol");
}

} // namespace

dlgList::dlgList(QWidget *parent) : WizardWith(ListWizardPolicy(), parent)
{
    SetSelectorRows(ListElementRows());
    buildFirstPage();
    buildMarkPage();
}

void dlgList::buildFirstPage()
{
    QWidget *page = AddPage();
    auto *g = new QGridLayout(page);
    AddChoiceRows(g, page, QStringLiteral("リストの種類:"));
    OptionTag[2]->setChecked(true);
    g->addWidget(TagFrame(page, QStringLiteral("FrameHTML")), 2, 0, 1, 3);
    g->setColumnStretch(1, 1);
    g->setRowStretch(3, 1);
}

void dlgList::buildMarkPage()
{
    auto *frame = new QGroupBox(QStringLiteral("リストマーク"), this);
    frame->setObjectName(QStringLiteral("FramePage2"));
    AddPage(frame);
    auto *g = new QGridLayout(frame);

    g->addWidget(new QLabel(QStringLiteral("マーク:"), frame), 0, 0);
    // Builds one marker list inside a container of its own and returns the container, so that
    // showing or hiding it moves the whole list. The field is a reference to the member pointer,
    // which is how cmbUL and cmbOL get set.
    auto markBox = [&](const char *boxName, const char *listName, const KeywordTable &table, KeywordField *&field) {
        auto *box = new QWidget(frame);
        box->setObjectName(QString::fromLatin1(boxName));
        auto *h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        field = new KeywordField(box, QString::fromLatin1(listName), table);
        field->SetRow(kNotSpecifiedRow);
        h->addWidget(field->combo, 1);
        // Both in one cell: only the chosen element's list is visible.
        g->addWidget(box, 0, 1, 1, 3);
        return box;
    };
    picUL = markBox("picUL", "cmbUL", ListULKeywords(), cmbUL);
    picOL = markBox("picOL", "cmbOL", ListOLKeywords(), cmbOL);
    // The ul list is the visible one until showMarkList decides by element.
    picOL->hide();

    styleImage = new TextPickField(frame, {QStringLiteral("lblStyleImage"), QStringLiteral("cmdStyleImage"),
                                           QStringLiteral("cmdStyleImageClear")},
                                   TextPickField::Picker::ImageUrl, kImageCode);
    g->addWidget(new QLabel(QStringLiteral("画像:"), frame), 1, 0);
    g->addWidget(styleImage->label, 1, 1);
    g->addWidget(styleImage->cmdPick, 1, 2);
    g->addWidget(styleImage->cmdClear, 1, 3);

    cmbStylePosition = new KeywordField(frame, QStringLiteral("cmbStylePosition"), ListPositionKeywords());
    cmbStylePosition->SetRow(kNotSpecifiedRow);
    g->addWidget(new QLabel(QStringLiteral("配置:"), frame), 2, 0);
    g->addWidget(cmbStylePosition->combo, 2, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setRowStretch(3, 1);
}

// The element is tested after the base handler has run, so the list follows the state that handler
// leaves. With no element the visible list stays as it is.
void dlgList::cmbSelector_Click()
{
    CssWizardBase::cmbSelector_Click();
    if (!members().sel.Element.isEmpty())
        showMarkList();
}

void dlgList::showMarkList()
{
    picUL->setVisible(!isOl());
    picOL->setVisible(isOl());
}

// Uses the same test as showMarkList, so the list that is read or filled is the one on view.
KeywordField *dlgList::markList() const
{
    return isOl() ? cmbOL : cmbUL;
}

void dlgList::GetVal()
{
    members().values = ReadListValues(members().sel.Selector);
}

void dlgList::GetProperty()
{
    const ListValues &v = members().values;
    // Only the list of the current element is filled; the other keeps its old row, which SetVal
    // does not read for this element.
    markList()->Show(v.type.value);
    showMarkList();
    styleImage->Show(v.image.value);
    cmbStylePosition->Show(v.position.value);
}

void dlgList::SetVal()
{
    ListValues &v = members().values;
    v.type.value = markList()->Value();
    // Blanks around the image text are dropped, so a caption of blanks alone is stored as empty.
    v.image.value = styleImage->Value().trimmed();
    v.position.value = cmbStylePosition->Value();
}

// The rule is built for the lookup text passed in, whereas GetVal reads by the stored selector.
RuleSpec dlgList::Rule(int /*row*/, const QString &lookup)
{
    return ListRule(members().values, lookup);
}

QString dlgList::TugText()
{
    return ListSkeleton(members().sel.Element, members().sel.Entry);
}

} // namespace kv
