#ifndef NKTESTHOOKEDFORM_H
#define NKTESTHOOKEDFORM_H

#include "NKSaveRefusal.h"
#include "NKTestComponent.h"

#include <functional>

class QDataWidgetMapper;

// One column of a test form's metadata, as the server describes it.
struct NKTestColumn
{
    QString fieldName;
    QString alias;
    QString type = QStringLiteral("VARCHAR");
    QString modifier;
    QString defaultText;
    QString nullText = QStringLiteral("TRUE");
    QString regExp;
    QString format = QStringLiteral("1");
};

// A test form built and answered by the framework itself, whose hooks the
// tests set: its own record check, the save's hooks and its rights. It
// counts its construction hook and lets the tests define its metadata and
// run its checks and saves directly.
class NKTestHookedForm : public NKTestComponent
{
    Q_OBJECT

public:
    using Hook = std::function<void(NKTestHookedForm& form)>;

    NKTestHookedForm(const QString& name, int type, const QString& table = QString(),
                     const QString& master = QString());

    // The columns of both models, with every description the metadata gives;
    // the form counts as defined afterwards.
    void defineColumns(const QList<NKTestColumn>& columns);
    // Text columns of those fields, described no further.
    void defineColumns(const QStringList& fieldNames);
    // Items holding the values as raw value and as text.
    static QList<QStandardItem*> valueItems(const QStringList& values);
    // Appends a row of the object model with its state and six modifiers.
    void appendObjectRow(const QStringList& values, const QString& state,
                         const QList<int>& modifiers = {1, 1, 1, 1, 1, 0});

    bool runValidation() { return validateForm(&focusWidget); }
    void runAccept() { acceptForm(); }
    bool validationStatus() const { return _validationStatus; }
    void setValidationStatus(bool status) { _validationStatus = status; }
    QDataWidgetMapper* widgetMapper() const { return _widgetMapper; }
    NKComponentCommandBar* commandBar() const { return _commandBar; }
    NKComponentFunctionPanel* functionPanel() const { return _functionPanel; }
    QString lastSearchField() const;
    QStringList masterKeys() const { return _masterKeys; }
    void setMasterKeys(const QStringList& keys, int depth)
    {
        _masterKeys = keys;
        _masterDepth = depth;
    }

    bool recordValid = true;
    // The reason the form's own rule gives when it refuses the record.
    QString recordRefusal;
    bool writeRead = true;
    // The window closes only with a record that passes the save's checks.
    bool verifyOnClose = false;
    QString initialCommit;
    Hook preCommit;
    Hook postCommit;
    Hook closingCommit;
    int acceptFormPostCalls = 0;
    int createUIPostCalls = 0;
    QStringList refilledFrom;
    QWidget* focusWidget = nullptr;
    // Keys of the records that a record filter named "Odd" leaves out; the
    // filter "Not" leaves out the record whose key is the filter's value.
    QStringList filteredOutKeys;
    int dataArrivedPosts = 0;
    QStringList searchPanelsShown;

    bool validateFormRecord(QWidget**) override
    {
        if (!recordValid && !recordRefusal.isEmpty())
            NKSaveRefusal::give(*this, recordRefusal);
        return recordValid;
    }
    bool isWriteRead() const override { return writeRead; }
    // The framework's own construction and key answers, which the plain test
    // form only records.
    void createUI() override { NKComponentBase::createUI(); }
    void setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                       const QString& key, const QString& role,
                       const QString& rowModifiers) override
    {
        NKComponentBase::setForeignKey(status, row, senderWidget, key, role, rowModifiers);
    }
    void postFillForeignModel(const QString& foreignComponentName) override;
    bool processCustomRecordFilter(const QString& filter, int row) override;
    bool processCustomRecordFilter(const QString& filter, const QVariant& value,
                                   int row) override;
    void setComponentDataArrivedPost() override { ++dataArrivedPosts; }
    void preShowSearchPanel(DKForeignTextField* field) override;

protected:
    void createUIPost() override { ++createUIPostCalls; }
    QString acceptFormInitialCommit() override { return initialCommit; }
    void acceptFormPreCommit() override;
    void acceptFormPostCommit() override;
    Q_INVOKABLE void acceptFormClosingCommit();
    void acceptFormPost() override { ++acceptFormPostCalls; }
    bool closeCondition() override { return !verifyOnClose || recordVerified(); }
};

#endif // NKTESTHOOKEDFORM_H
