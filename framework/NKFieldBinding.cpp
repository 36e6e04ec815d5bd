/*
 * Connects field widgets to record columns through a QDataWidgetMapper. The bind() overloads that
 * go by field name look the name up in the header map of the form described by _columns, add the
 * mapping, and then set on the widget what its kind needs from the column's description. An
 * unknown name yields a column with index -1, which each of them tests before going on. The
 * binding holds a reference and a pointer to objects it does not own, and both must outlive its
 * use.
 */
#include "NKFieldBinding.h"

#include "DKBooleanField.h"
#include "DKDateField.h"
#include "DKForeignComboField.h"
#include "DKForeignTextField.h"
#include "DKIntegerField.h"
#include "DKPrimaryKey.h"
#include "DKRegularField.h"
#include "DKTextField.h"
#include "DKTimeField.h"
#include "NKComponentBase.h"
#include "NKValidatorCreator.h"

#include <QAbstractItemDelegate>
#include <QDataWidgetMapper>
#include <QDate>
#include <QTime>

namespace {

// Added to a DECIMAL's digit count, because the field's length limit counts these characters as
// well.
constexpr int decimalPointAndSign = 2;
// The two column formats under which a text field's length is limited; a column with another
// format gets no limit.
constexpr int plainTextFormat = 3;
constexpr int base64TextFormat = 5;

} // namespace

NKFieldBinding::NKFieldBinding(const NKComponentBase& columns, QDataWidgetMapper* mapper,
                               Defaults defaults)
    : _columns(columns)
    , _mapper(mapper)
    , _defaults(defaults)
{
}

// The index is used as given, with no range check; column() calls this only with an index found in
// the header map.
NKFieldBinding::Column NKFieldBinding::columnAt(int index) const
{
    Column column;
    column.index = index;
    column.type = _columns.type(index);
    column.modifier = _columns.modifier(index);
    column.defaultText = _columns.defaultData(index);
    column.nullText = _columns.nullString(index);
    column.regExp = _columns.regExp(index);
    column.format = _columns.format(index);
    return column;
}

NKFieldBinding::Column NKFieldBinding::column(const QString& fieldName) const
{
    const int index = _columns._headerFieldsMap.value(fieldName, -1);
    return index < 0 ? Column() : columnAt(index);
}

// Callers must test the returned index before using the rest: for an unknown field the other
// members are empty strings, not a description.
NKFieldBinding::Column NKFieldBinding::map(QWidget* widget, const QString& fieldName) const
{
    const Column c = column(fieldName);
    if (c.index >= 0)
        _mapper->addMapping(widget, c.index);
    return c;
}

QValidator* NKFieldBinding::validator(QWidget* owner, const Column& column) const
{
    return NKValidatorCreator::createValidator(owner, column.type, column.modifier,
                                               column.regExp);
}

void NKFieldBinding::bind(DKPrimaryKey* key) const
{
    // The key's own field name is not looked up: column 0 is mapped whatever it says.
    const Column keyColumn = columnAt(0);
    _mapper->addMapping(key, 0);
    key->setCustomValidator(validator(key, keyColumn));
    if (_defaults == KeepDefaults)
        key->setDefaultData(keyColumn.defaultText);
}

void NKFieldBinding::bind(DKBooleanField* field) const
{
    const Column c = map(field, field->fieldName());
    if (c.index >= 0 && _defaults == KeepDefaults)
        field->setDefaultData(c.defaultText);
}

void NKFieldBinding::bind(DKForeignComboField* field) const
{
    const Column c = map(field, field->fieldName());
    if (c.index < 0)
        return;
    if (_defaults == KeepDefaults)
        field->setDefaultData(c.defaultText);
    // The item the user chooses goes into the record at once, not only when
    // he leaves the list: a list filled anew meanwhile shows the record's.
    QDataWidgetMapper* mapper = _mapper;
    // Emitting commitData() on the mapper's delegate is what makes the mapper write the field's
    // value to the model. The activated signal comes from the user's choices and not from changes
    // made in code, so filling the list writes nothing. The lambda captures the mapper and not
    // this object, as a binding may be a short-lived local; with the mapper as context, the
    // connection ends when either the mapper or the field is destroyed.
    QObject::connect(field, QOverload<int>::of(&QComboBox::activated), mapper, [mapper, field] {
        if (QAbstractItemDelegate* delegate = mapper->itemDelegate())
            emit delegate->commitData(field);
    });
}

void NKFieldBinding::bind(DKForeignTextField* field) const
{
    const Column c = map(field, field->fieldName());
    if (c.index < 0)
        return;
    if (_defaults == KeepDefaults)
        field->setDefaultData(c.defaultText);
    // Null is refused only when the column's null text is exactly "FALSE"; an empty text allows
    // it.
    field->setNull(c.nullAllowed());
    field->setCustomValidator(validator(field, c));
}

void NKFieldBinding::bind(DKDateField* field) const
{
    const Column c = map(field, field->fieldName());
    // The default is set whatever _defaults says. A text that is not in this form, an empty one
    // included, gives an invalid QDate; the time field below works the same way with QTime.
    if (c.index >= 0)
        field->setDefaultData(QDate::fromString(c.defaultText, QStringLiteral("yyyy-MM-dd")));
}

void NKFieldBinding::bind(DKTimeField* field) const
{
    const Column c = map(field, field->fieldName());
    if (c.index >= 0)
        field->setDefaultData(QTime::fromString(c.defaultText, QStringLiteral("hh:mm:ss")));
}

void NKFieldBinding::bind(DKIntegerField* field) const
{
    const Column c = map(field, field->fieldName());
    // Here too _defaults has no say. A default that is empty or not a number becomes 0.
    if (c.index >= 0)
        field->setDefaultData(c.defaultText.toInt());
}

void NKFieldBinding::bind(DKRegularField* field) const
{
    const Column c = map(field, field->fieldName());
    if (c.index < 0)
        return;
    field->setCustomValidator(validator(field, c));
    if (_defaults == KeepDefaults)
        field->setDefaultData(c.defaultText);
    field->setType(c.type);
    field->setNull(c.nullAllowed());
    bool isNumber = false;
    if (c.type == QLatin1String("DECIMAL")) {
        // The digits stand before the comma: a modifier of "10,2" gives 10, and so a limit of 12
        // characters. When that part is not a positive number the field keeps the length it was
        // designed with.
        const int digits = c.modifier.section(QLatin1Char(','), 0, 0).toInt(&isNumber);
        if (isNumber && digits > 0)
            field->setMaxLength(digits + decimalPointAndSign);
    } else if (c.type == QLatin1String("VARCHAR")) {
        // The whole modifier must be a number: "40" limits the field to 40 characters, while
        // "40,2" fails to convert and sets no limit.
        const int length = c.modifier.toInt(&isNumber);
        if (isNumber && length > 0)
            field->setMaxLength(length);
    }
}

void NKFieldBinding::bind(DKTextField* field) const
{
    const Column c = map(field, field->fieldName());
    if (c.index < 0)
        return;
    if (_defaults == KeepDefaults)
        field->setDefaultData(c.defaultText);
    // An empty modifier, or one that is not a number, gives 0, which means no limit. The modifier
    // alone is not enough either: the format must be one of the two text formats.
    const int length = c.modifier.toInt();
    const int format = c.format.toInt();
    if (length != 0 && (format == plainTextFormat || format == base64TextFormat))
        field->setMaxLength(length);
}
