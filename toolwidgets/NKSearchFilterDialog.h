#ifndef NKSEARCHFILTERDIALOG_H
#define NKSEARCHFILTERDIALOG_H

#include "DolvanToolWidgetsGlobal.h"
#include "ui_uiSearchFilterDialog.h"

#include <QDialog>
#include <QMap>

class QLineEdit;
class QStandardItemModel;

// The dialog in which the user types one search criterion per field of the
// records a search panel shows. It turns the criteria into the condition of a
// server browse: field names are taken from the record model's headers only,
// and every typed text becomes one quoted literal.
class DOLVAN_TOOLWIDGETS_EXPORT NKSearchFilterDialog : public QDialog, public Ui::uiSearchFilterDialog
{
    Q_OBJECT

public:
    explicit NKSearchFilterDialog(QWidget* parent);

    // The component whose fields the dialog holds; empty until the first
    // rebuildFields().
    QString componentName() const;
    // Replaces the fields by one empty field per column of the model.
    void rebuildFields(const QString& componentName, const QStandardItemModel* model);
    // The line edit of a field; null when the dialog has no such field.
    QLineEdit* fieldEdit(const QString& fieldName) const;
    void clearFields();

    // The criteria joined with AND, in ascending field-name order:
    // "T0.<field> LIKE '<text>'", with "*" in the text read as "%". Blank
    // criteria are left out; no criterion gives an empty condition.
    QString whereCondition() const;

    // Shows the dialog beside the anchor widget, within the available area
    // of the primary screen.
    void showBeside(const QWidget* anchor);

signals:
    void applyRequested();
    void clearRequested();

private:
    void resizeForFields();
    void placeBeside(const QWidget* anchor);

    QString _componentName;
    QMap<QString, QLineEdit*> _fields;
};

#endif // NKSEARCHFILTERDIALOG_H
