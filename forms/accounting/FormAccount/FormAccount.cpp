/*
 * Runs the chart of accounts: answers requests about account codes, limits the key field to the
 * range the structure allows and prepares sub-forms for missing parents. The key field's
 * statusValid signal drives generateFatherAccounts, which splits the code into levels, looks each
 * one up in the loaded records and fills the sub-forms by request. Digits and levels are asked of
 * FormAccountStructure each time they are needed, while _totalDigits keeps the last digit count
 * for setCodeRange. missingAccounts and processCustomAnswerExec share _heldAccounts: the first
 * sends a query and waits, the second fills the set.
 */
#include "FormAccount.h"

#include "FormAccountEmbedded.h"
#include "NKAccountCode.h"
#include "NKBrowseRecords.h"
#include "NKItemRoles.h"
#include "NKRecordTree.h"
#include "NKSqlLiteral.h"
#include "NKKeyRange.h"

#include <QDataWidgetMapper>
#include <QPixmap>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabWidget>

namespace {

const QString structureForm = QStringLiteral("FormAccountStructure");
const QString useForm = QStringLiteral("FormAccountUse");
const QString heldQuery = QStringLiteral("SELHeld");
const QString properFilter = QStringLiteral("IsProper");
const QString infoIcon = QStringLiteral(":/Resources/Images/imgInfo.png");
constexpr int UseColumn = 4;

} // namespace

FormAccount::FormAccount() = default;

int FormAccount::componentType()
{
    return Register;
}

QIcon FormAccount::icon()
{
    return QIcon();
}

QString FormAccount::title()
{
    return tr("Plan de Cuentas");
}

QString FormAccount::componentName()
{
    return QStringLiteral("FormAccount");
}

QString FormAccount::dbTable()
{
    return QStringLiteral("actAccount");
}

bool FormAccount::validateFormRecord(QWidget**)
{
    return true;
}

void FormAccount::uiSetup()
{
    setupUi(this);
    // The parent is not typed: generateFatherAccounts writes it into this hidden field.
    xrfParent->hide();
    xrfUse->hide();
    connect(xpkAccount, &DKPrimaryKey::statusValid, this, &FormAccount::generateFatherAccounts);
}

// ---- Answers --------------------------------------------------------------------

QVariant FormAccount::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("FLDName"))
        return QStringLiteral("fldName");
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkyAccount");
    if (request == QLatin1String("BalanceAccounts"))
        return balanceAccounts();
    if (request == properFilter)
        return isProper(argument.toString());
    if (request == QLatin1String("TotalDigits"))
        return processRequest(structureForm, QStringLiteral("TotalDigits"), QVariant()).toInt();
    if (request == QLatin1String("Min"))
        return NKAccountCode::lowestCode(int(structureDigits()));
    if (request == QLatin1String("Max"))
        return NKAccountCode::highestCode(int(structureDigits()));
    if (request == QLatin1String("Missing"))
        return missingAccounts(argument.toStringList());
    return QVariant();
}

quint64 FormAccount::structureDigits()
{
    // Without an answer the empty QVariant converts to 0, which the callers take as "no
    // structure". The call also refreshes _totalDigits, on which setCodeRange relies.
    _totalDigits = processRequest(structureForm, QStringLiteral("TotalDigits"), QVariant()).toULongLong();
    return _totalDigits;
}

QList<int> FormAccount::structureLevels()
{
    return NKAccountCode::levelsOfMap(
        processRequest(structureForm, QStringLiteral("LevelDigits"), QVariant()).toMap());
}

bool FormAccount::isProper(const QString& code)
{
    // The length is checked before the levels: with six digits in the structure, "1101" is refused
    // here.
    if (code.size() != int(structureDigits()))
        return false;
    return NKAccountCode::isProper(code, structureLevels());
}

bool FormAccount::processCustomRecordFilter(const QString& filter, int row)
{
    if (filter != properFilter)
        return NKComponentBase::processCustomRecordFilter(filter, row);
    // The rows that are no proper account are left out.
    return !isProper(NKBrowseRecords(componentSetModel()).value(row, 0));
}

QVariantMap FormAccount::balanceAccounts()
{
    // Builds a map from code prefix to use, the prefix ending in the SQL LIKE wildcard. With a
    // first level of one digit, account "110000" with use "1" gives "1%" -> "1". Accounts sharing
    // a prefix share one entry, and the last row read decides its use.
    const QList<int> levels = structureLevels();
    const int firstLevelDigits = levels.value(0, 0);
    const NKBrowseRecords records(componentSetModel());
    QVariantMap balance;
    // The walk ends at the first row without a cell in column 0, the column of the account code.
    for (int row = 0; records.hasCell(row, 0); ++row) {
        const QString use = records.value(row, UseColumn);
        if (use == QLatin1String("1") || use == QLatin1String("2") || use == QLatin1String("3"))
            balance.insert(records.value(row, 0).left(firstLevelDigits) + QLatin1Char('%'), use);
    }
    return balance;
}

// Of these codes, those the chart does not hold (or holds disabled or not
// authorized), in their order: all of them asked in one request.
QStringList FormAccount::missingAccounts(const QStringList& codes)
{
    // Without this return the condition would read "IN ()", which many databases reject.
    if (codes.isEmpty())
        return {};
    QStringList literals;
    for (const QString& code : codes)
        literals << NKSqlLiteral::quoted(code);
    // Emptied before asking, so that codes from an earlier call cannot count as held.
    _heldAccounts.clear();
    selectRecordsXML(heldQuery, QStringLiteral("pkyAccount"), dbTable(),
                     QStringLiteral("pkyAccount IN (%1) AND sysEnabled = 1 AND sysAuthorized = 1")
                         .arg(literals.join(QStringLiteral(", "))),
                     QString(), QString(), true);
    // The answer arrives through processCustomAnswerExec, so _heldAccounts may be read only after
    // this wait.
    waitForCustomRequest(customRequestNumber());
    QStringList missing;
    for (const QString& code : codes) {
        if (!_heldAccounts.contains(code))
            missing << code;
    }
    return missing;
}

void FormAccount::processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                          int status)
{
    if (requestName != heldQuery)
        return;
    _heldAccounts.clear();
    // The set stays empty after a failed query, so missingAccounts then returns every code it was
    // asked about.
    if (status == 0) {
        emit addLogEntry(tr("Error en el query de las cuentas del plan"), FaultMessage);
        return;
    }
    // The query selects a single column, so each row string is the account code itself and needs
    // no splitting.
    _heldAccounts = QSet<QString>(rows.cbegin(), rows.cend());
}

// ---- Set-ups --------------------------------------------------------------------

// Without a structure no code has a shape: no account can be added.
bool FormAccount::addCondition()
{
    if (structureDigits() > 0)
        return true;
    emit addLogEntry(tr("No existe una estructura de cuentas. Defina la estructura de cuentas "
                        "antes de crear cuentas."),
                     WarningMessage);
    return false;
}

void FormAccount::addSetupConf()
{
    if (NKComponentBase* uses = component(useForm)) {
        uses->activateInit();
        waitComponentInit(uses);
    }
    showCurrency(true);
    collapseSidePanel();
    lblInfo->setPixmap(QPixmap(infoIcon));
    // Called for its side effect: it refreshes _totalDigits, which setCodeRange reads next.
    structureDigits();
    setCodeRange();
    clearSidePanel();
}

void FormAccount::editSetupConf()
{
    collapseSidePanel();
    lblInfo->setPixmap(QPixmap());
    clearSidePanel();
    // The record being edited may be a parent account, so currency and detail tabs are shown only
    // when its code is proper.
    const bool proper = isProper(xpkAccount->text());
    showCurrency(proper);
    setDetailTabShown(proper);
}

void FormAccount::setCodeRange()
{
    const int digits = int(_totalDigits);
    NKKeyRange::apply(xpkAccount, NKAccountCode::lowestCode(digits), NKAccountCode::highestCode(digits));
    // With no structure there is no valid range, so the key field is locked instead.
    xpkAccount->setEnabled(digits > 0);
}

// A parent account keeps no currency: the save leaves the column out.
void FormAccount::showCurrency(bool shown)
{
    lblCurrency->setVisible(shown);
    xfcCurrency->setVisible(shown);
    // The flag sits on the column's header in the record model and outlasts the current record.
    // That is why showing the field must reset it to an empty string, or the currency of the next
    // proper account would be left out too.
    const int column = headerFieldsMap(xfcCurrency->fieldName());
    if (QStandardItem* header = componentObjectModel()->horizontalHeaderItem(column))
        header->setData(shown ? QString() : QStringLiteral("1"), NKItemRoles::NotSavedRole);
}

void FormAccount::setDetailTabShown(bool shown)
{
    if (QTabWidget* tabs = detailTab())
        tabs->setVisible(shown);
}

void FormAccount::postFillForeignModel(const QString&)
{
    // The account being typed stays where it is.
}

// ---- The side panel of missing parents -----------------------------------------

void FormAccount::collapseSidePanel()
{
    // A maximum width of 0 folds the panel away while its pages stay in place.
    if (_stackedWidget)
        _stackedWidget->setMaximumWidth(0);
}

void FormAccount::clearSidePanel()
{
    // Emptied together with the pages, since the sub-forms it lists go with them.
    _embeddedComponents.clear();
    while (_stackedWidget && _stackedWidget->count() > 0) {
        QWidget* page = _stackedWidget->widget(0);
        // removeWidget() takes the page out of the stack but does not delete it. The count
        // therefore drops at once and the loop ends, while deleteLater() destroys the page once
        // control is back in the event loop.
        _stackedWidget->removeWidget(page);
        page->deleteLater();
    }
}

NKComponentBaseEmbedded* FormAccount::createEmbedded(int row, int column, const QString& title,
                                                     NKComponentBase* master, QWidget* parent)
{
    auto* subForm = new FormAccountEmbedded(row, column, title, this, master, parent);
    subForm->baseSetup();
    return subForm;
}

int FormAccount::subFormsPerRow(int missing)
{
    // Examples: 2 accounts stand one per row, 4 make two rows of two, 7 make rows of 3, 3 and 1.
    // From 16 on they stand one per row again.
    if (missing >= 3 && missing <= 4)
        return 2;
    if (missing >= 5 && missing <= 9)
        return 3;
    if (missing >= 10 && missing <= 15)
        return 4;
    return 1;
}

// Rebuilds the side panel from the typed code each time the key field reports a valid one. Example
// with four levels, where levels 0 and 2 and the typed account at level 3 are not in the chart:
// the map gets 0, 2 and 3, so subFormsPerRow(3) gives 2 per row. Sub-forms for levels 0 and 2 then
// stand side by side in row 0, and the typed account takes the code of level 2 as its parent.
void FormAccount::generateFatherAccounts()
{
    const QString code = xpkAccount->text();
    setDetailTabShown(isProper(code));
    // An existing account only has its detail tabs adjusted; its parents are not derived again.
    if (componentCurrentAction() == Editing)
        return;

    // The panel is built anew, so sub-forms of a previously typed code do not remain.
    clearSidePanel();
    QWidget* page = addStackPage();
    const QList<int> levels = structureLevels();
    const QStringList codes = NKAccountCode::levelCodes(code, levels);
    // A code with an empty segment is not a proper account, so the key is set back to invalid
    // although the field itself had accepted it.
    if (codes.isEmpty() || NKAccountCode::hasEmptySegment(code, levels)) {
        collapseSidePanel();
        xpkAccount->setStatus(false);
        return;
    }

    // Each missing account with its parent, the level above it.
    QMap<int, QString> missingParents;
    for (int level = 0; level < codes.size(); ++level) {
        // The top level has no parent and gets an empty string. The typed account is checked as
        // well, being the last level.
        if (!NKRecordTree::findRecord(componentSetModel(), codes.at(level)))
            missingParents.insert(level, level == 0 ? QString() : codes.at(level - 1));
    }
    const bool topLevelMissing = missingParents.contains(0);
    const int perRow = subFormsPerRow(missingParents.size());

    int row = 0;
    int column = 0;
    int placed = 0;
    // The last level is the typed account, which this form itself edits, so the loop stops before
    // it.
    const int last = codes.size() - 1;
    for (int level = 0; level < last; ++level) {
        if (!missingParents.contains(level))
            continue;
        if (column > perRow - 1) {
            column = 0;
            ++row;
        }
        NKComponentBaseEmbedded* subForm =
            createEmbedded(row, column, tr("Nivel %1").arg(level + 1), this, page);
        // The sub-form's own set-up runs before the chart writes its values, so the key range is
        // in place first.
        subForm->addSetup();
        // QVariant converts the string "0" to false, which locks the key: it follows from the
        // typed code and must not be changed separately.
        subForm->processRequestExec(QStringLiteral("EnableKey"), QStringLiteral("0"));
        subForm->processRequestExec(QStringLiteral("SetKeyData"), codes.at(level));
        subForm->processRequestExec(QStringLiteral("SetParent"), missingParents.value(level));
        // Only a new top-level account keeps its use.
        if (!(placed == 0 && topLevelMissing))
            subForm->processRequestExec(QStringLiteral("DeleteAccountUse"), QVariant());
        ++column;
        ++placed;
    }
    // If the typed account is already in the chart, the map has no entry for it and the parent
    // becomes empty.
    xrfParent->setText(missingParents.value(last));
    // Written by the form, not typed: into the record through the mapper.
    if (_widgetMapper)
        _widgetMapper->submit();
    // No sub-form was placed, so each account above the typed one exists and the panel has nothing
    // to show.
    if (placed == 0)
        collapseSidePanel();
}
