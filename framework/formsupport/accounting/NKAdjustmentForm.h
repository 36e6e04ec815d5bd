#ifndef NKADJUSTMENTFORM_H
#define NKADJUSTMENTFORM_H

#include "NKAccountEntryGenerator.h"
#include "NKAdjustmentProcess.h"
#include "NKComponentBase.h"

// The form of a period adjustment process (equity, inflation): the period
// with its rate tables and checks (NKAdjustmentProcess) and the entry
// generated in the process's own save. A process names its fields as
// NKAdjustmentProcess reads them and gives the adjustments and their lines.
class DOLVAN_FRAMEWORK_EXPORT NKAdjustmentForm : public NKComponentBase
{
    Q_OBJECT

public:
    bool addCondition() override;
    bool editCondition() override;
    bool enableDisableValidation(bool enable, bool fromOtherComponent) override;
    int componentType() override;
    QIcon icon() override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    void addSetup() override;
    void addSetupConf() override;
    void editSetupConf() override;
    bool validateFormRecord(QWidget** focusWidget) override;

protected:
    bool validateForm(QWidget** focusWidget) override;
    void createUIPost() override;
    void acceptFormPostCommit() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status) override;

    // The process's key column.
    virtual QString keyField() const = 0;
    // How the process shows its period: by default two rate pages and the
    // calendar year.
    virtual NKAdjustmentProcess::Options processOptions() const;
    // "EQA--", "INA--": the entry's document number before the end date.
    virtual QString documentPrefix() const = 0;
    // The entry's description, %1 the end date and %2 the process's own.
    virtual QString entryDescription() const = 0;
    // Asks the period's adjustments; false when an answer failed.
    virtual bool readAdjustments() = 0;
    // The entry's lines, the first given ending at the bottom.
    virtual QList<NKAccountEntryGenerator::Line> lines() = 0;
    // An answer of the process's own queries.
    virtual void processAnswer(const QString& requestName, const QStringList& rows, int status);

    NKAdjustmentProcess* process() const { return _process; }

private:
    NKAdjustmentProcess* _process = nullptr;
};

#endif // NKADJUSTMENTFORM_H
