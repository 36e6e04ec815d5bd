#ifndef NKASSETRUNFORM_H
#define NKASSETRUNFORM_H

#include "NKAssetAccumulators.h"
#include "NKComponentBase.h"
#include "NKQueryAnswers.h"

#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class DKBooleanField;
class DKDateField;
class DKForeignComponent;
class DKForeignTextField;
class DKRegularField;
class DKTextField;
class NKAccountEntryGenerator;
class NKAssetRunDetailForm;
class NKExchangeRatePage;
class QPushButton;

// A run over the fixed assets of a date: a monthly depreciation or a value
// update. The user chooses the date and the assets, presses "Cargar Datos"
// and saves; the save sends, in one request, the run, its accounting entry,
// the rise of the assets' accumulators and the run's detail rows. A saved
// run is never changed, only annulled: the annulment lowers the assets'
// accumulators by the amounts stored in the run's own detail rows. Neither
// goes while a later run stands or in a month the fiscal months closed.
//
// The form's designer form names its fields as every run does
// (xrfDocumentNumber, xdfDate, xftCompanyBranch, xftContext,
// xftExchangeRate, xfcAccountEntry, xtfDescription, pbtLoad,
// xbfPrintAccountEntry).
class DOLVAN_FRAMEWORK_EXPORT NKAssetRunForm : public NKComponentBase
{
    Q_OBJECT

public:
    struct Style {
        QString keyField;
        QString keyWidget;
        QString detailForm;
        QString detailTable;
        // The detail's column that names its run.
        QString detailRunField;
        // The register's accumulators the run changes, the detail grid's
        // columns and the detail table's fields that hold their amounts.
        QStringList accumulators;
        QList<int> amountColumns;
        QStringList amountFields;
        // The windows closed before the save writes the register.
        QStringList closedForms;
        // The entry's description, %1 the document number, %2 the run's.
        QString entryDescription;
        QString zeroTotal;
    };

    explicit NKAssetRunForm(const Style& style);
    ~NKAssetRunForm() override;

    int componentType() override;
    QIcon icon() override;
    bool editCondition() override;
    bool addCondition() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    void addSetupConf() override;
    void editSetup(const QVariant& values, const QVariant& displayValues, const QList<int>& modifiers) override;
    void editSetupConf() override;
    bool validateFormRecord(QWidget** focusWidget) override;
    bool enableDisableValidation(bool restore, bool fromOtherComponent) override;
    QStringList enableDisablePreCommitBlocks(bool restore) override;

public slots:
    void loadFixedAssets();
    void dataChanged();

protected:
    void createUIPost() override;
    bool validateForm(QWidget** focusWidget) override;
    void acceptFormPreCommit() override;
    void acceptFormPostCommit() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status) override;

    // The argument of the detail's "LoadFixedAssets".
    virtual QVariantList loadArgument() const = 0;
    // The condition of the later-run query: for an annulment, or for a save.
    virtual QString laterRunsWhere(bool annulment) const = 0;
    // Adds the entry's lines from the sums the detail computed.
    virtual void addEntryLines(NKAccountEntryGenerator& entry, const QVariantMap& sums) = 0;
    // A new run's date and rates; the form follows the date's changes by
    // itself unless it takes them over.
    virtual void prepareNewRun();

    // The run's date as the queries write it.
    QString dateText() const;
    NKExchangeRatePage* ratePage() const { return _ratePage; }
    NKAssetRunDetailForm* detail();
    // An amount in the accounting currency converted into the revaluation
    // currency, or back; empty when the rates do not convert it.
    QString toRevaluationCurrency(const QString& amount);
    QString fromRevaluationCurrency(const QString& amount);
    void setReloadNeeded() { _reloadNeeded = true; }
    // The amounts of an entry line, an amount below zero on the other side.
    static void addAmountLine(NKAccountEntryGenerator& entry, const QString& account, const QString& amount,
                              bool debit, int decimals);

    DKRegularField* _documentNumber = nullptr;
    DKDateField* _date = nullptr;
    DKForeignTextField* _branch = nullptr;
    DKForeignTextField* _context = nullptr;
    DKForeignTextField* _exchangeRate = nullptr;
    DKForeignComponent* _accountEntry = nullptr;
    DKTextField* _description = nullptr;
    QPushButton* _load = nullptr;
    DKBooleanField* _printEntry = nullptr;

private:
    bool monthIsOpen();
    bool noLaterRun(bool annulment);
    bool fillEntry();
    QList<NKAssetAccumulators::Row> shownRows() const;
    // The rows the run stored, read from the server by the run's key.
    bool storedRows(QList<NKAssetAccumulators::Row>* rows);
    QString currency(const QString& form, const QString& request);

    Style _style;
    NKQueryAnswers _queries;
    NKExchangeRatePage* _ratePage = nullptr;
    QVariantMap _sums;
    // The sums the entry was last made of: a save repeated with the same
    // sums takes the entry as the user left it.
    QVariantMap _entrySums;
    QString _reversal;
    bool _reloadNeeded = true;
    bool _calculationRefused = false;
};

#endif // NKASSETRUNFORM_H
