#ifndef NKSTOCKDOCUMENT_H
#define NKSTOCKDOCUMENT_H

#include "DolvanClientBaseObjectsGlobal.h"
#include "NKRatePage.h"

#include <QString>
#include <QVariant>

class DKDateField;
class DKForeignTextField;
class DKTextField;
class NKComponentBase;
class QDataWidgetMapper;
class QDate;
class QWidget;

// What the stock documents (movements, egress tickets) do alike: their
// exchange-rate sub-form, the answers of the forms they ask, their
// warehouse keys and the requests the forms that generate them send.
class DOLVAN_FRAMEWORK_EXPORT NKStockDocument
{
public:
    // The document's switches that generating forms set; the form keeps them.
    struct Switches
    {
        bool* verifyOnClose = nullptr;
        bool* generateAccount = nullptr;
        bool* automaticBrowse = nullptr;
        bool* dataChanged = nullptr;
    };
    // The document's fields those requests read and write, once built.
    struct Fields
    {
        DKTextField* description = nullptr;
        QWidget* mainFrame = nullptr;
        DKForeignTextField* exchangeRate = nullptr;
        DKDateField* date = nullptr;
        QDataWidgetMapper* mapper = nullptr;
        // The lines form, whose main frame follows the document's.
        QString lineForm;
    };

    NKStockDocument(NKComponentBase& form, const Switches& switches);

    void setFields(const Fields& fields) { _fields = fields; }
    // The answer to a request every stock document answers alike (its
    // exchange-rate column, date, description, main frame, chosen rate
    // sheet and switches); answered is false for any other request.
    QVariant answer(const QString& request, const QVariant& argument, bool* answered);

    // Whether the exchange-rate lines form is loaded: only then has the
    // document a rate sub-form.
    bool ratesLoaded() const;
    // The exchange-rate sub-form, made on page.
    void createRateSubForm(QWidget* page);
    // A new record's sub-form, showing the last rates up to date.
    void newRecordRates(const QDate& date);
    // The rates up to date, on the sub-form.
    void showLastRates(const QDate& date);
    // The rates of the sheet of that key, on the sub-form.
    void showSheetRates(const QString& sheetKey);
    // amount in currency to at the sub-form's rates; without the sub-form
    // only an amount that stays in its currency is answered (empty else).
    QString convert(const QString& from, const QString& to, const QString& amount) const;

    // The loaded form's answer to request; null when it is not loaded.
    QVariant ask(const QString& formName, const QString& request,
                 const QVariant& argument = QVariant()) const;
    // A warehouse field's key when it holds a valid one; empty otherwise.
    static QString warehouseKey(const DKForeignTextField* field);
    // Before a search panel opens on one of the document's warehouse
    // fields, the warehouses form lists every warehouse.
    void prepareWarehouseSearch(const DKForeignTextField* field, const DKForeignTextField* source,
                                const DKForeignTextField* target) const;
    // Waits until a key field's look-up, if one runs, has ended.
    static void waitForLookUp(const DKForeignTextField* field);
    // Before an annulment: the lines of the stored document shown (and of
    // its other line forms), which the annulment reverses, have come; a
    // document opened just now waits for them, a bounded time. False, with
    // the user told, when they did not come.
    bool storedLinesArrived(const QStringList& lineForms);

private:
    NKComponentBase& _form;
    Switches _switches;
    Fields _fields;
    NKRatePage _ratePage;
};

#endif // NKSTOCKDOCUMENT_H
