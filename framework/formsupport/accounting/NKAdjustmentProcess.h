#ifndef NKADJUSTMENTPROCESS_H
#define NKADJUSTMENTPROCESS_H

#include "DolvanClientBaseObjectsGlobal.h"
#include "NKAccountEntryGenerator.h"
#include "TKDouble.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QStringList>

#include <functional>

class DKDateField;
class QAbstractButton;
class DKForeignComponent;
class DKForeignTextField;
class DKTextField;
class NKComponentBase;
class NKComponentBaseEmbedded;

// What the period adjustment processes share (the revaluation of equity or
// of the accounts marked for inflation by the change of the inflation
// currency over a period): the pages of the final and the initial rate
// tables that follow the period's dates, the period checks before the save,
// the factors of the inflation currency, the rounding of the adjustments
// and the entry generated in the process's own save.
class DOLVAN_FRAMEWORK_EXPORT NKAdjustmentProcess : public QObject
{
    Q_OBJECT

public:
    struct Fields {
        DKDateField* startDate = nullptr;
        DKDateField* endDate = nullptr;
        DKForeignTextField* startRate = nullptr;
        DKForeignTextField* endRate = nullptr;
        DKForeignComponent* accountEntry = nullptr;
        DKTextField* description = nullptr;
        QAbstractButton* useTransactionDate = nullptr;
    };
    // The currencies and the factors of one unit of the inflation currency
    // in the accounting currency at the start (initial) and at the end
    // (final) of the period; the keys quoted for a query.
    struct Factors {
        QString accountingCurrency;
        QString inflationCurrency;
        QString initial;
        QString final;
    };

    // How a process shows its period.
    struct Options {
        // The field of the end date's rate key.
        QString endRateField = QStringLiteral("xftEndExchangeRate");
        // A second rate page, for the start date, keyed in xftStartExchangeRate.
        bool startRates = true;
        // A new process covers the current month up to today rather than
        // the current calendar year.
        bool monthToDate = false;
    };

    static QString pastQuery();
    static QString accountsQuery();

    // form: the process, whose fields carry the names xdfStartDate,
    // xdfEndDate, xftStartExchangeRate, the end rate field of options,
    // xfcAccountEntry, xbfUseTransactionDate and xtfDescription; keyField its
    // key column; submit writes the form's widgets into its record.
    NKAdjustmentProcess(NKComponentBase& form, const QString& keyField, std::function<void()> submit,
                        const Options& options);

    // The rate pages beside the form, display only.
    void createPages();
    // The page of the end date's rates, which converts amounts; null when
    // the rate form is not loaded.
    NKComponentBaseEmbedded* endRates() const;
    // The period and the description open to typing, the entry button
    // closed, or the other way round.
    void enableFields(bool enabled);
    // A new process over the current calendar year (or month); a stored one
    // read-only.
    void addSetupConf();
    void editSetupConf();
    // "SetExchangeRateKey" and "SetExchangeRateKey2"; false for another request.
    bool handleRequest(const QString& request, const QVariant& argument);
    // The answers of "SELPast" and "SELAccounts"; false for another query.
    bool handleAnswer(const QString& request, const QStringList& rows, int status);

    // Adding needs one exchange-rate record at least.
    bool addCondition();
    // Waits for the rate keys being looked up.
    void waitForRateKeys();
    // The month of the end date open, the dates in order and no enabled
    // process ending on or after the start date.
    bool validatePeriod();
    // The annul of a process: an annulled one is not enabled again, and a
    // process without entry is annulled where its entry came from.
    bool enableDisableValidation(bool enable, bool fromOtherComponent);

    // The factors, or false, logged, when a currency or a rate is missing.
    bool factors(Factors* factors);
    // Sends "SELAccounts" and waits for the adjustment of each account the
    // condition selects over the period's movements: the first side minus
    // the second (credit before debit for equity), revalued from the
    // initial factor or, with the transaction date, from the rate of each
    // movement's entry. False when it failed.
    bool queryAdjustments(const QString& accountCondition, bool creditFirst, const Factors& factors);
    // Account key → adjustment, as the last "SELAccounts" answered.
    QMap<QString, TKDouble> adjustments() const { return _adjustments; }
    // An adjustment within one thousandth of zero is not booked.
    static bool negligible(const TKDouble& amount);
    // The amount at the cent an entry line books.
    static TKDouble rounded(const TKDouble& amount);
    static TKDouble magnitude(const TKDouble& amount);
    // The amount's magnitude as an entry line's text, at the cent.
    static QString amountText(const TKDouble& amount);
    // Whole-number keys only, joined with ",".
    static QString keyList(const QStringList& keys);

    // The period's entry: its head, then the lines in the order given
    // (the first given ends at the bottom); appended to the form's save,
    // or false when the entry fails its checks or has no line. The
    // description's %1 is the end date, its %2 (when it has one) the
    // process's own description. A save repeated after a refusal takes
    // the entry as it was left (and the user mended it) unless the period
    // changed since it was made.
    bool generateEntry(const QString& documentPrefix, const QString& descriptionText,
                       const QList<NKAccountEntryGenerator::Line>& lines);

    QDate startDate() const;
    QDate endDate() const;
    QString dateText(const QDate& date) const;

public slots:
    void followDates();

private:
    using Period = QPair<QDate, QDate>;

    bool fillEntry(const QString& documentPrefix, const QString& descriptionText,
                   const QList<NKAccountEntryGenerator::Line>& lines);
    NKComponentBase* loaded(const QString& name) const;
    void connectDates(bool connected);
    void resetPages();
    void clearRates();
    QString convert(NKComponentBaseEmbedded* rates, const Factors& factors) const;
    void readAdjustments(const QStringList& rows, int status);

    NKComponentBase& _form;
    Fields _fields;
    QString _keyField;
    std::function<void()> _submit;
    Options _options;
    QPointer<NKComponentBaseEmbedded> _finalRates;
    QPointer<NKComponentBaseEmbedded> _initialRates;
    QMap<QString, TKDouble> _adjustments;
    bool _accountsFailed = false;
    bool _earlierProcess = false;
    bool _pastFailed = false;
    // The start and end dates the entry being saved was made for.
    Period _entryPeriod;
};

#endif // NKADJUSTMENTPROCESS_H
