#ifndef LKSTRING_H
#define LKSTRING_H

#include "LKCellEditor.h"

// Cell editor of a text column: a regular field with the column's pattern,
// length and default. A text the validator refuses is not stored: the cell
// keeps its value and is marked invalid. A column that allows null stores an
// empty text.
class DOLVAN_TOOLS_EXPORT LKString : public LKCellEditor
{
    Q_OBJECT

public:
    explicit LKString(QObject* parent = nullptr);

    // From the column's header: the default text, the type modifier (the
    // maximum length when it is a number other than 0), the null text, the
    // pattern, and whether null is allowed. The null text itself is not kept:
    // nullAllowed already says what it means (it is not "FALSE").
    void setParameters(const QString& defaultText, const QString& typeModifier, const QString& nullText,
                       const QString& pattern, bool nullAllowed);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    bool m_nullAllowed = false;
    QString m_typeModifier;
    QString m_defaultText;
    QString m_pattern;
};

#endif // LKSTRING_H
