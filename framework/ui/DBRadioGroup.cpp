#include "DBRadioGroup.h"

#include "core/Formats.h"
#include "db/Query.h"
#include "ui/DataControls.h"
#include "ui/Guard.h"

#include <QGridLayout>
#include <QRadioButton>

TDBRadioGroup::TDBRadioGroup(const QString& caption, QWidget* parent, const QString& name, int columns)
    : QGroupBox(caption, parent), link_(new FieldLink(this, [this] { Refresh(); })), columns_(columns < 1 ? 1 : columns)
{
    if (!name.isEmpty()) setObjectName(name);
    new QGridLayout(this);
}

TDBRadioGroup::~TDBRadioGroup() = default;

void TDBRadioGroup::AddItem(const QString& caption, const QVariant& value)
{
    auto* b = new QRadioButton(caption, this);
    const int index = static_cast<int>(buttons_.size());
    buttons_ << b;
    values_ << value;
    static_cast<QGridLayout*>(layout())->addWidget(b, index / columns_, index % columns_);
    ConnectGuarded(b, &QRadioButton::toggled, this, [this, index](bool on) {
        if (on && !refreshing_) Chosen(index);
    });
    Refresh();
}

void TDBRadioGroup::SetDataSource(Query* query, const QString& fieldName) { link_->Bind(query, fieldName); }

int TDBRadioGroup::ItemIndex() const
{
    for (int i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]->isChecked()) return i;
    return -1;
}

void TDBRadioGroup::SetItemIndex(int index)
{
    if (index >= 0 && index < buttons_.size()) buttons_[index]->setChecked(true);
}

void TDBRadioGroup::Refresh()
{
    Field* f = link_->GetField();
    const QString value = f && !f->IsNull() ? f->AsString() : QString();
    refreshing_ = true;
    for (int i = 0; i < buttons_.size(); ++i) {
        const bool on = value.isEmpty() ? f && i == ItemDoNulo : Formats::VariantToStr(values_[i]) == value;
        buttons_[i]->setAutoExclusive(false);
        buttons_[i]->setChecked(on);
        buttons_[i]->setAutoExclusive(true);
    }
    refreshing_ = false;
}

void TDBRadioGroup::Chosen(int index)
{
    Field* f = link_->GetField();
    if (f && Formats::VariantToStr(values_[index]) != f->AsString()) {
        if (!link_->BeginEdit()) {
            Refresh();
            return;
        }
        f->SetValue(values_[index]);
    }
    if (OnClick) OnClick();
}
