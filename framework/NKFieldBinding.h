#ifndef NKFIELDBINDING_H
#define NKFIELDBINDING_H

#include <QList>
#include <QString>

class DKBooleanField;
class DKDateField;
class DKForeignComboField;
class DKForeignTextField;
class DKIntegerField;
class DKPrimaryKey;
class DKRegularField;
class DKTextField;
class DKTimeField;
class NKComponentBase;
class QDataWidgetMapper;
class QValidator;
class QWidget;

// Binds the field widgets of a form to the columns of its record model: a
// widget is mapped to the column of its field name and takes the column's
// validator, null rule, length and default from the metadata of the form
// whose columns they are. A widget whose field is not a column stays as
// designed, unbound.
class NKFieldBinding
{
public:
    // Whether the widgets keep the columns' defaults, to show them when a
    // new record starts. Date, time and integer fields always take theirs.
    enum Defaults { KeepDefaults, WithoutDefaults };

    // The description of one column, as the set model's header gives it.
    struct Column
    {
        int index = -1;
        QString type;
        QString modifier;
        QString defaultText;
        QString nullText;
        QString regExp;
        QString format;
        bool nullAllowed() const { return nullText != QLatin1String("FALSE"); }
    };

    // columns is the form whose metadata describes the columns; mapper maps
    // the widgets to them.
    NKFieldBinding(const NKComponentBase& columns, QDataWidgetMapper* mapper, Defaults defaults);

    // The column a field widget edits; index -1 when its field is unknown.
    Column column(const QString& fieldName) const;
    Column columnAt(int index) const;

    // Each maps the widget when its field is a column and gives it what the
    // column asks of it; the primary key always edits column 0. A list's
    // choice is written into the record as soon as the user makes it.
    void bind(DKPrimaryKey* key) const;
    void bind(DKBooleanField* field) const;
    void bind(DKForeignComboField* field) const;
    void bind(DKForeignTextField* field) const;
    void bind(DKDateField* field) const;
    void bind(DKTimeField* field) const;
    void bind(DKIntegerField* field) const;
    void bind(DKRegularField* field) const;
    void bind(DKTextField* field) const;

    template <class Field>
    void bindEach(const QList<Field*>& fields) const
    {
        for (Field* field : fields)
            bind(field);
    }

    // Maps the widget to the column of that field; the column, index -1
    // (and nothing mapped) when the field is unknown.
    Column map(QWidget* widget, const QString& fieldName) const;

private:
    QValidator* validator(QWidget* owner, const Column& column) const;

    const NKComponentBase& _columns;
    QDataWidgetMapper* _mapper;
    Defaults _defaults;
};

#endif // NKFIELDBINDING_H
