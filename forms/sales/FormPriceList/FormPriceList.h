#ifndef FORMPRICELIST_H
#define FORMPRICELIST_H

#include "NKComponentBase.h"
#include "ui_uiFormPriceList.h"

class FormPriceListImport;

// The price lists: a name, a currency and a description, with their lines
// (an item, its price and discount) in the detail form. Tools on the list
// being edited apply a discount to a range of items, remove every discount,
// and import prices from a text file, creating the items that do not exist
// yet. Other forms ask it the price, discount and currency of an item in a
// list ("PriceAndCurrency").
class FormPriceList : public NKComponentBase, public Ui::uiFormPriceList
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)
    // The encoding of the price files (a codec name such as "ISO-8859-1");
    // empty for the system's 8-bit encoding.
    Q_PROPERTY(QString importEncoding READ importEncoding WRITE setImportEncoding)

public:
    FormPriceList();

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    void addSetupConf() override;
    void editSetupConf() override;
    void postFillForeignModel(const QString& foreignComponentName) override;

    QString importEncoding() const { return _importEncoding; }
    void setImportEncoding(const QString& encoding) { _importEncoding = encoding; }

public slots:
    void activateInit() override;
    void resetDiscounts();
    void setDiscount();
    void importData();

protected:
    void createUIPost() override;
    void acceptFormPreCommit() override;
    void acceptFormPost() override;

private:
    QVariant priceAndCurrency(const QVariant& argument);
    void clearItemRange();
    // The item key of a range field; false, with the user told, when the
    // field holds no valid item.
    bool rangeKey(DKForeignTextField* field, quint64* key);
    void warn(const QString& text);
    // The import's one request: the new items, the changed prices and the
    // new lines; empty, with the user told, when the file cannot be taken.
    QStringList importFragments(const FormPriceListImport& file, NKComponentBase* items,
                                NKComponentBase* lines);
    // The loaded form of that name with its records; null, with the user
    // told, when it is missing.
    NKComponentBase* readyForm(const QString& name);

    QString _importEncoding;
};

#endif // FORMPRICELIST_H
