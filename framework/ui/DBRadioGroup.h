#pragma once
// A data-aware radio group: a framed group of options, each standing for one
// value of a field; choosing an option writes its value into the field.
#include <QGroupBox>
#include <QList>
#include <QVariant>

#include <functional>

class FieldLink;
class Query;
class QRadioButton;

class TDBRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TDBRadioGroup(const QString& caption, QWidget* parent, const QString& name, int columns = 1);
    ~TDBRadioGroup() override;

    void AddItem(const QString& caption, const QVariant& value);
    void SetDataSource(Query* query, const QString& fieldName);
    // The option of the field's value (-1 when none matches).
    int ItemIndex() const;
    void SetItemIndex(int index);
    QRadioButton* Item(int index) const { return buttons_.value(index); }
    int Count() const { return static_cast<int>(buttons_.size()); }

    // The option shown while the field is empty (-1: none), where an empty
    // value means that option; showing it writes nothing.
    int ItemDoNulo = -1;

    // Runs after the user chose an option (and after the field was written).
    std::function<void()> OnClick;

private:
    void Refresh();
    void Chosen(int index);

    FieldLink* link_;
    QList<QRadioButton*> buttons_;
    QList<QVariant> values_;
    int columns_;
    bool refreshing_ = false;
};
