#ifndef NKMOVEMENTTYPECONCEPTFORM_H
#define NKMOVEMENTTYPECONCEPTFORM_H

#include "DolvanClientBaseObjectsGlobal.h"
#include "NKComponentBase.h"
#include "NKQueryAnswers.h"

#include <QModelIndex>
#include <QStringList>

class QStandardItem;

// The concepts of a kind of treasury movement (a bank or a petty-cash
// movement type), a grid under the movement type: each concept has a code,
// a name and the ledger account its movements book. Codes up to 100 are
// the system's, for the movements other documents generate: once stored
// they keep their name and account; users add codes from 101 to 60000,
// each with an account of the chart. The movement forms list a type's
// concepts ("BrowsePerType") and ask a concept's account ("Account").
//
// The form's grid has its add and delete buttons beside it, tbtAdd and
// tbtDelete. The grid's columns are the table's: the code (the key) at 0, the type at
// 1, the name at 2, the account at 3 and a description at 4.
class DOLVAN_FRAMEWORK_EXPORT NKMovementTypeConceptForm : public NKComponentBase
{
    Q_OBJECT

public:
    enum Column { CodeColumn = 0, TypeColumn = 1, NameColumn = 2, AccountColumn = 3 };
    static constexpr quint64 lastReservedCode = 100;
    static constexpr quint64 firstUserCode = 101;
    static constexpr quint64 lastUserCode = 60000;

    // How the forms of this kind differ.
    struct Style
    {
        QString masterForm;
        // The column of the movement type.
        QString typeColumn;
        // Bank concepts: "Account" is asked of the server (named query
        // "SELAccount" over the concepts' and the accounts' tables), the
        // list can be narrowed to a type ("SetFilterType"), and the cells
        // are marked as they change, loading and new rows included.
        // Petty-cash concepts: "Account" is read from the loaded concepts,
        // loading and new rows mark nothing, and a reserved concept of a
        // type whose kind (the master's "Type") is kindWithOwnAccounts
        // keeps its account editable.
        bool accountFromServer = true;
        QString kindWithOwnAccounts;
        // The key column, for the account's query.
        QString keyColumn;
    };

    explicit NKMovementTypeConceptForm(const Style& style);

    int componentType() override;
    QIcon icon() override;
    QString title() override;
    QString masterComponent() const override;
    QVariant processRequestExec(const QString& request, const QVariant& argument) override;
    void addSetupConf() override;
    void editSetupConf() override;
    bool validateFormRecord(QWidget** focusWidget) override;

public slots:
    void validateData(QModelIndex index);
    void deleteRow() override;
    void prependRow() override;

protected:
    void createUIPost() override;
    void fillModelPost() override;
    void processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status) override;

private:
    void browsePerType(const QVariant& argument);
    void setFilterType(const QString& type);
    QStringList accountFromServer(const QString& concept);
    QStringList accountOfLoadedConcept(const QString& concept) const;
    // Whether the master's type lets reserved concepts change their account.
    bool reservedAccountsEditable() const;
    bool isNewRow(int row) const;
    quint64 codeOf(int row, bool* known) const;
    void validateCode(int row);
    void validateAccount(int row);
    void mark(QStandardItem* cell, bool valid);
    void setCellsEditable(int row, const QList<int>& columns, bool editable);
    QModelIndex gridIndex(int row, int column) const;

    Style _style;
    NKQueryAnswers _queries{*this};
    quint64 _lowestAccount = 0;
    quint64 _highestAccount = 0;
    bool _accountRangeKnown = false;
    // The cells change without being judged (loading, a row added).
    bool _quiet = false;
};

#endif // NKMOVEMENTTYPECONCEPTFORM_H
