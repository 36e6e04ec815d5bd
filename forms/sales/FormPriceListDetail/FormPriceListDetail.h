#ifndef FORMPRICELISTDETAIL_H
#define FORMPRICELISTDETAIL_H

#include "NKComponentBase.h"
#include "ui_uiFormPriceListDetail.h"

#include <QMap>

// The lines of a price list: an item, its price and its discount percent,
// edited in a grid inside the price list and saved with it. It answers its
// master the stored price and discount of an item in any list, asked of
// the server, and applies the discount tools to the lines in place.
class FormPriceListDetail : public NKComponentBase, public Ui::uiFormPriceListDetail
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID NKComponentBasePlugin_iid)
    Q_INTERFACES(NKComponentBaseInterface)

public:
    FormPriceListDetail();

    void baseSetup() override;
    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString componentName() override;
    QString dbTable() override;
    QString masterComponent() const override;
    void uiSetup() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    bool validateFormRecord(QWidget** focusWidget) override;
    void addSetupConf() override;

public slots:
    void appRow();
    void delRow();

protected:
    void createUIPost() override;
    void fillModelPost() override;

private slots:
    // Keeps the answer of each price query under its own number.
    void keepPriceAnswer(const QString& requestName, int requestNumber, const QStringList& rows,
                         int status);

private:
    // [price, discount] of the item's line in the list; "0" and "0" when
    // there is none or the answer did not come.
    QStringList priceAndDiscount(const QString& priceList, const QString& item);
    void setDiscount(const QString& discount, quint64 firstItem, quint64 lastItem);
    void resetDiscounts();
    // Writes the discount into the line and marks it edited, unless it is
    // a new line, which stays new.
    void changeDiscount(int row, const QString& discount);
    // The decimals and ranges of the price cells, and of the discount cells
    // unless only the price is asked for.
    void setUpDecimalCells(bool priceOnly);

    QMap<int, QStringList> _priceAnswers;
    int _priceDecimals = 2;
};

#endif // FORMPRICELISTDETAIL_H
