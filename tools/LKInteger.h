#ifndef LKINTEGER_H
#define LKINTEGER_H

#include "LKCellEditor.h"

// Cell editor of a whole-number column: a line edit with the validator of the
// column's type, optionally narrowed to a range. The text is stored valid or
// not; the cell shows which.
class DOLVAN_TOOLS_EXPORT LKInteger : public LKCellEditor
{
    Q_OBJECT

public:
    explicit LKInteger(QObject* parent = nullptr);

    // The column's type, type modifier and pattern, for the validator factory.
    void setParameters(const QString& type, const QString& modifier, const QString& pattern);
    // The range of an unsigned column; it applies when max is not 0, and a
    // minimum of 0 lets zero be typed.
    void setRange(quint64 min, quint64 max);
    // The range of a signed column; it applies when neither bound is 0.
    void setSignedRange(qint64 min, qint64 max);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    void narrowRange(QValidator* validator) const;

    quint64 m_min = 0;
    quint64 m_max = 0;
    qint64 m_signedMin = 0;
    qint64 m_signedMax = 0;
    QString m_type;
    QString m_modifier;
    QString m_pattern;
};

#endif // LKINTEGER_H
