/*
 * Lets the user edit stored fixed assets and answers requests for asset keys, codes, category
 * levels and money values. Editing runs from editSetup, which switches the category level handling
 * off while the record loads, to editSetupConf, which switches it on again and marks the columns
 * that must not be saved. The chosen brand decides which brand models are asked for, and the
 * stored model key is held aside so that it can be selected again whenever that list is refilled.
 * Code and barcode lookups read the records already browsed, while the value requests build a
 * condition and query the database through assetValues. Those queries get their rows through
 * processCustomAnswerExec.
 */
#include "FormFixedAsset.h"

#include "NKBrowseRecords.h"
#include "NKCategoryLevels.h"
#include "NKComponentCommandBar.h"
#include "NKItemRoles.h"
#include "NKMainWindowBase.h"
#include "NKSaveValue.h"
#include "NKSqlLiteral.h"
#include "NKUIntValidator.h"
#include "QKSortFilterProxyModel.h"

#include <QDataWidgetMapper>
#include <QStandardItemModel>

namespace {

const QString categoryForm = QStringLiteral("FormFixedAssetCategory");
const QString classificationForm = QStringLiteral("FormFixedAssetClassification");
const QString valuesQuery = QStringLiteral("SELFixedAssetsData");
const QString assetDataQuery = QStringLiteral("SELFixedAssetsDataA");
// The tables are listed without join conditions, so each where clause used with this list has to
// tie T2 and T3 to T1; otherwise every asset would be paired with every category and movement.
const QString valuesFrom = QStringLiteral("fasFixedAsset AS T1, fasFixedAssetCategory AS T2, fasFixedAssetMovement AS T3");
// Layout of the values of the runs: name, value, value in the revaluation
// currency, accumulated revaluation and depreciation, the family's
// revaluation, accumulated depreciation and depreciation accounts, its
// depreciation time and the updated accumulated depreciation.
const QStringList valuesFields = {
    QStringLiteral("T1.pkyFixedAsset"), QStringLiteral("T1.fldName"), QStringLiteral("T1.fldValue"),
    QStringLiteral("T1.fldRevaluationCurrencyValue"), QStringLiteral("T1.fldAccumulatedRevaluationValue"),
    QStringLiteral("T1.fldAccumulatedDepreciationValue"), QStringLiteral("T2.codRevaluationAccount"),
    QStringLiteral("T2.codAccumulatedDepreciationAccount"), QStringLiteral("T2.codDepreciationAccount"),
    QStringLiteral("T2.fldDepreciationTime"), QStringLiteral("T1.fldUpdatedAccumulatedDepreciationValue")};
// The first five values after the key come in the same order as in valuesFields, but the updated
// accumulated depreciation follows at once, at index 5 of the returned list instead of index 9.
const QStringList assetDataFields = {
    QStringLiteral("pkyFixedAsset"), QStringLiteral("fasFixedAsset.fldName"), QStringLiteral("fldValue"),
    QStringLiteral("fldRevaluationCurrencyValue"), QStringLiteral("fldAccumulatedRevaluationValue"),
    QStringLiteral("fldAccumulatedDepreciationValue"), QStringLiteral("fldUpdatedAccumulatedDepreciationValue")};
// What the asset's movements and runs keep: an edit of the register leaves
// them as stored, whatever this window read of them before a run or a
// transfer changed them.
const QStringList keptColumns = {
    QStringLiteral("codEmployeeResponsible"), QStringLiteral("codCompanyBranch"), QStringLiteral("fldValue"),
    QStringLiteral("fldRevaluationCurrencyValue"), QStringLiteral("fldAccumulatedDepreciationValue"),
    QStringLiteral("fldUpdatedAccumulatedDepreciationValue"), QStringLiteral("fldRemovalDate"),
    QStringLiteral("fldAccumulatedRevaluationValue"), QStringLiteral("fldYearDepreciationValue")};
// Number of fields kept per asset after its key: valuesFields asks for 11, so 10 remain. A field
// added there needs this raised too, or assetValues cuts off the last one.
constexpr int valuesWidth = 10;
// Same rule for assetDataFields: 7 fields asked, less the key, leaves 6.
constexpr int assetDataWidth = 6;
constexpr quint64 longestWarranty = 9999;

QString simplified(const QString& text)
{
    return text.simplified();
}

} // namespace

FormFixedAsset::FormFixedAsset()
    : _queries(*this)
{
}

int FormFixedAsset::componentType()
{
    return Register;
}

QIcon FormFixedAsset::icon()
{
    return QIcon();
}

QString FormFixedAsset::title()
{
    return tr("Activo Fijo");
}

QString FormFixedAsset::componentName()
{
    return QStringLiteral("FormFixedAsset");
}

QString FormFixedAsset::dbTable()
{
    return QStringLiteral("fasFixedAsset");
}

void FormFixedAsset::uiSetup()
{
    setupUi(this);
}

bool FormFixedAsset::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    return true;
}

bool FormFixedAsset::addCondition()
{
    // Assets come from their acquisition movement only.
    return false;
}

QString FormFixedAsset::alternativeKey() const
{
    return QStringLiteral("fldBarcode");
}

// The order is set before the base activation runs, so it is already in place for whatever that
// activation loads.
void FormFixedAsset::activateInit()
{
    _orderBy = QStringLiteral("fldName");
    NKComponentBase::activateInit();
}

// The order runs from the widest level to the narrowest and is relied on by position:
// processRequestExec uses the index of a "Current..." request to pick the field here.
QList<DKForeignTextField*> FormFixedAsset::levelFields() const
{
    return {xtfFamily, xtfSubFamily, xtfGroup, xtfSubGroup};
}

void FormFixedAsset::createUIPost()
{
    // Set again whenever the interface is created, so the classification is browsed once for this
    // set of widgets.
    _firstUse = true;
    xrfWarranty->setValidator(new NKUIntValidator(0, longestWarranty, xrfWarranty));
    xftExchangeRate->hide();
    xrfUpdatedAccumulatedDepreciationValue->hide();
    lblUpdatedAccumulatedDepreciationValue->hide();
    xdfRemovalDate->hide();
    // Needs the four level fields, so it comes after setupUi. The edit setups and the search panel
    // use it without a null check.
    _levels = new NKCategoryLevels(levelFields(), this);
    // Why accept stays grey on a new asset.
    if (_commandBar)
        _commandBar->pbtAccept->setToolTip(
            tr("Los activos fijos nuevos se registran con su Movimiento de Activo Fijo (alta)."));
    // QOverload picks the int form of the signal, which Qt 5 also declares with a text argument.
    connect(xfcBrand, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &FormFixedAsset::brandChanged);
}

void FormFixedAsset::browseClassificationOnFirstUse()
{
    // The level filters of the categories read the classification's records.
    if (!_firstUse)
        return;
    // Cleared before the classification is activated, so a setup that runs again meanwhile does
    // not start a second browse.
    _firstUse = false;
    if (NKComponentBase* classification = component(classificationForm)) {
        classification->activateInit();
        classification->processRequestExec(QStringLiteral("Browse"), QVariant());
    }
}

void FormFixedAsset::addSetupConf()
{
    // Copied first because browseClassificationOnFirstUse clears the flag, and the default
    // warranty below still depends on it.
    const bool firstUse = _firstUse;
    browseClassificationOnFirstUse();
    brandChanged();
    if (firstUse) {
        // Kept in the record too: the waits above may show the record again.
        xrfWarranty->setText(QStringLiteral("30"));
        if (_widgetMapper)
            _widgetMapper->submit();
    }
    // Undoes the disabling left by editSetup (the family) and editSetupConf (the other four),
    // since the same widgets serve both modes.
    for (QWidget* field : QList<QWidget*>{xftCompanyBranch, xftEmployee, xrfValue, xrfRevaluationCurrencyValue,
                                          xtfFamily})
        field->setEnabled(true);
    // Forgets the model of the asset edited before; otherwise fillModelPost would select it again
    // on a new record when the list arrives.
    _storedBrandModel.clear();
}

void FormFixedAsset::editSetup(const QVariant& values, const QVariant& displayValues, const QList<int>& modifiers)
{
    browseClassificationOnFirstUse();
    // The base setup fills the level fields one after another. The level handling stays off until
    // editSetupConf, so that loading a stored record is not taken for the user choosing levels.
    _levels->setConnected(false);
    NKComponentBase::editSetup(values, displayValues, modifiers);
    xtfFamily->setEnabled(false);
}

void FormFixedAsset::editSetupConf()
{
    // An asset keeps its branch, employee, values and family here: only its
    // movements change them.
    const QStandardItem* model = _objectModel->item(0, BrandModelColumn);
    // Read before the brand is shown: selecting the brand can trigger brandChanged, which asks for
    // a new model list, and the refill then needs this key to restore the selection.
    _storedBrandModel = model ? model->text() : QString();
    const QStandardItem* brand = _objectModel->item(0, BrandColumn);
    // A missing item gives an empty key, which showKey turns into no selection.
    showKey(xfcBrand, brand ? brand->text() : QString());
    showKey(xfcBrandModel, _storedBrandModel);
    _levels->setConnected(true);
    for (QWidget* field : QList<QWidget*>{xftCompanyBranch, xftEmployee, xrfValue, xrfRevaluationCurrencyValue})
        field->setEnabled(false);
    // Disabling widgets does not keep a column out of the save, and several of these have no
    // widget disabled here, so the mark goes on the column headers. Names that map to column 0 or
    // below, or to a column without a header item, are skipped.
    for (const QString& name : keptColumns) {
        const int column = headerFieldsMap(name);
        if (QStandardItem* header = column > 0 ? _objectModel->horizontalHeaderItem(column) : nullptr)
            header->setData(QStringLiteral("1"), NKItemRoles::NotSavedRole);
    }
}

void FormFixedAsset::showKey(DKForeignComboField* combo, const QString& key)
{
    // A record without the key shows no item: the first one of the list
    // would be saved in its place.
    if (key.isEmpty())
        combo->setCurrentIndex(-1);
    else
        combo->setCurrentValue(key);
}

// A refilled list loses its selection, so the stored model is selected again, or nothing when the
// record has none.
void FormFixedAsset::fillModelPost()
{
    showKey(xfcBrandModel, _storedBrandModel);
}

void FormFixedAsset::postFillForeignModel(const QString& foreignComponentName)
{
    NKComponentBase::postFillForeignModel(foreignComponentName);
    // Restored just while editing, when the stored key belongs to the record on screen. A refilled
    // brand list instead asks for the models again, since the current brand may have changed with
    // it.
    if (foreignComponentName == QLatin1String("FormBrandModel") && _currentAction == Editing)
        showKey(xfcBrandModel, _storedBrandModel);
    else if (foreignComponentName == QLatin1String("FormBrand"))
        brandChanged();
}

void FormFixedAsset::brandChanged()
{
    // Filling the brand list during start-up also changes its index; those changes are ignored
    // until the first part of the initialization is complete.
    if (!initPartComplete())
        return;
    processRequest(QStringLiteral("FormBrandModel"), QStringLiteral("BrowsePerBrand"), xfcBrand->currentValue());
}

void FormFixedAsset::preShowSearchPanel(DKForeignTextField* foreignText)
{
    // An empty filter means the field is not one with a level filter to apply, and the other
    // fields are tried. Whichever filter applies is requested before the base class prepares the
    // panel.
    const QVariantList levelFilter = _levels->searchFilter(foreignText);
    if (!levelFilter.isEmpty())
        askComponent(categoryForm, QStringLiteral("SetFilterLevel"), levelFilter);
    else if (foreignText == xftEmployee)
        askComponent(QStringLiteral("FormPerson"), QStringLiteral("SetEmployeeFilter"));
    else if (foreignText == xftCompanyBranch)
        askComponent(QStringLiteral("FormCompanyBranch"), QStringLiteral("SetToOwner"));
    NKComponentBase::preShowSearchPanel(foreignText);
}

// ---- Answers -----------------------------------------------------------------------------

QVariant FormFixedAsset::processRequestExec(const QString& request, const QVariant& argument)
{
    // Maps public request names to this table's columns, so callers need not know the column
    // names.
    static const QMap<QString, QString> columnNames = {
        {QStringLiteral("FLDKey"), QStringLiteral("pkyFixedAsset")},
        {QStringLiteral("FLDName"), QStringLiteral("fldName")},
        {QStringLiteral("FLDBarcode"), QStringLiteral("fldBarcode")},
        {QStringLiteral("FLDFamily"), QStringLiteral("codFamily")},
        {QStringLiteral("FLDSubFamily"), QStringLiteral("codSubFamily")},
        {QStringLiteral("FLDGroup"), QStringLiteral("codGroup")},
        {QStringLiteral("FLDSubGroup"), QStringLiteral("codSubGroup")}};
    if (columnNames.contains(request))
        return columnNames.value(request);
    const QStringList currentRequests{QStringLiteral("CurrentFamily"), QStringLiteral("CurrentSubFamily"),
                                      QStringLiteral("CurrentGroup"), QStringLiteral("CurrentSubGroup")};
    // The index is -1 for other requests. For example, "CurrentGroup" is at 2 and returns the
    // current value of xtfGroup.
    const int level = currentRequests.indexOf(request);
    if (level >= 0)
        return levelFields().at(level)->currentValue();
    const QString text = argument.toString();
    if (request == QLatin1String("FactoryCode"))
        return columnOfKey(text, FactoryKeyColumn);
    if (request == QLatin1String("KeyFromFactoryCode"))
        return keyAndNameWhere(FactoryKeyColumn, text);
    if (request == QLatin1String("Barcode")) {
        // The search panel shows every asset again.
        if (_searchModel)
            _searchModel->setIFilter(QString());
        return columnOfKey(text, BarcodeColumn);
    }
    if (request == QLatin1String("KeyFromBarcode"))
        return keyAndNameWhere(BarcodeColumn, text);
    if (request == QLatin1String("GetFixedAssetsDepreciation"))
        return depreciationValues(argument);
    if (request == QLatin1String("GetFixedAssetData"))
        return assetData(argument);
    if (request == QLatin1String("GetFixedAssetsUpdate"))
        return updateValues(argument);
    return QVariant();
}

// Looks among the browsed records, not in the database; a key that is not there gives an empty
// text.
QString FormFixedAsset::columnOfKey(const QString& key, int column) const
{
    const NKBrowseRecords records(_setModel);
    const int row = records.rowOfKey(key, Qt::DisplayRole);
    return row < 0 ? QString() : records.value(row, column);
}

// Returns the key and name of the first matching row, in that order, or an empty list when none
// matches. Callers must check for the empty list before reading positions.
QStringList FormFixedAsset::keyAndNameWhere(int column, const QString& text) const
{
    const NKBrowseRecords records(_setModel);
    for (int row = 0; row < _setModel->rowCount(); ++row) {
        if (records.text(row, column) == text)
            return {records.value(row, KeyColumn), records.value(row, NameColumn)};
    }
    return {};
}

// Accepts a list or a single value and always gives a list of texts, trimmed and with inner runs
// of spaces reduced to one. Callers read it with value(n), so an argument left out counts as empty
// instead of failing.
QStringList FormFixedAsset::argumentTexts(const QVariant& argument)
{
    QStringList texts;
    if (argument.type() == QVariant::List || argument.type() == QVariant::StringList) {
        for (const QVariant& item : argument.toList())
            texts << simplified(item.toString());
    } else {
        texts << simplified(argument.toString());
    }
    return texts;
}

// Family and branch are optional and narrow the result when given: family "12" with an empty
// branch adds just the condition on T1.codFamily. The asset also needs an enabled movement of type
// 1 dated on or before the given date, and a category marked as depreciated.
QString FormFixedAsset::depreciationWhere(const QString& family, const QString& branch, const QString& date)
{
    const QString familyKey = simplified(family);
    const QString branchKey = simplified(branch);
    QString filter;
    if (!familyKey.isEmpty() && !branchKey.isEmpty())
        filter = QStringLiteral(" AND %1 = %2 AND %3 = %4")
                     .arg(QStringLiteral("T1.codFamily"), NKSqlLiteral::quoted(familyKey),
                          QStringLiteral("T1.codCompanyBranch"), NKSqlLiteral::quoted(branchKey));
    else if (!familyKey.isEmpty())
        filter = QStringLiteral(" AND %1 = %2").arg(QStringLiteral("T1.codFamily"), NKSqlLiteral::quoted(familyKey));
    else if (!branchKey.isEmpty())
        filter = QStringLiteral(" AND %1 = %2")
                     .arg(QStringLiteral("T1.codCompanyBranch"), NKSqlLiteral::quoted(branchKey));
    // The texts go into one arg call, which replaces all placeholders in a single pass, so a "%1"
    // typed inside a key is not taken for a placeholder.
    return QStringLiteral("%1 = %2 AND %3 = 1 AND T1.sysEnabled = 1 AND T1.sysAuthorized = 1 AND T3.fldDate <= %4 "
                          "AND T3.codType = 1 AND T3.codFixedAsset = T1.pkyFixedAsset AND T3.sysEnabled = 1  %5")
        .arg(QStringLiteral("T1.codFamily"), QStringLiteral("T2.pkyFixedAssetCategory"),
             QStringLiteral("T2.fldIsDepreciated"), NKSqlLiteral::quoted(simplified(date)), filter);
}

QString FormFixedAsset::updateWhere(const QString& branch, const QString& date)
{
    const QString branchKey = simplified(branch);
    // Carries its own leading space and closing AND, because it sits in the middle of the clause:
    // left empty, the text still reads "= 1 AND T1.sysEnabled = 1".
    const QString branchCondition = branchKey.isEmpty()
                                        ? QString()
                                        : QStringLiteral(" T1.codCompanyBranch=%1 AND")
                                              .arg(NKSqlLiteral::quoted(branchKey));
    return QStringLiteral("%1 = %2 AND T1.fldUpdateValue = 1 AND%3 T1.sysEnabled = 1 AND T1.sysAuthorized = 1 "
                          "AND T3.fldDate <= %4 AND T3.codType = 1 AND T3.codFixedAsset = T1.pkyFixedAsset "
                          "AND T3.sysEnabled = 1")
        .arg(QStringLiteral("T1.codFamily"), QStringLiteral("T2.pkyFixedAssetCategory"), branchCondition,
             NKSqlLiteral::quoted(simplified(date)));
}

// The argument's order is family, branch, date.
QVariantMap FormFixedAsset::depreciationValues(const QVariant& argument)
{
    const QStringList texts = argumentTexts(argument);
    return assetValues(valuesQuery, valuesFields.join(QLatin1Char(',')), valuesFrom,
                       depreciationWhere(texts.value(0), texts.value(1), texts.value(2)), valuesWidth);
}

// The order here is branch, date, with no family, so a list made for depreciationValues cannot be
// reused.
QVariantMap FormFixedAsset::updateValues(const QVariant& argument)
{
    const QStringList texts = argumentTexts(argument);
    return assetValues(valuesQuery, valuesFields.join(QLatin1Char(',')), valuesFrom,
                       updateWhere(texts.value(0), texts.value(1)), valuesWidth);
}

QVariantMap FormFixedAsset::assetData(const QVariant& argument)
{
    // The key goes into the query bare: only a whole number is asked.
    const QString key = argumentTexts(argument).value(0);
    // Anything else returns an empty map without reaching the database.
    if (!NKSaveValue::isWholeNumber(key))
        return {};
    return assetValues(assetDataQuery, assetDataFields.join(QLatin1Char(',')), QStringLiteral("fasFixedAsset"),
                       QStringLiteral("%1 = %2 AND fasFixedAsset.sysEnabled = 1 AND fasFixedAsset.sysAuthorized = 1")
                           .arg(QStringLiteral("pkyFixedAsset"), key),
                       assetDataWidth);
}

// Runs a query and returns a map from asset key to the list of its next width fields. The map is
// empty when the register cannot be made ready, when the query fails and when no asset matches, so
// callers cannot tell these cases apart by the result.
QVariantMap FormFixedAsset::assetValues(const QString& requestName, const QString& fields, const QString& from,
                                        const QString& where, int width)
{
    // The register answers with its own records: it is made ready first.
    if (!initComplete() || (mainWindow() && !mainWindow()->isComponentActive(componentName()))) {
        activateInit();
        if (!waitComponentInit(this))
            return {};
    }
    const NKQueryAnswers::Answer answer = _queries.ask(requestName, fields, from, where);
    QVariantMap values;
    if (!answer.succeeded()) {
        // Logged just when an answer came back with an error; one that never arrived adds no entry
        // here.
        if (answer.arrived)
            emit addLogEntry(tr("Error en el query FormFixedAsset::%1!").arg(requestName), FaultMessage);
        return values;
    }
    // An asset the join gives more than once keeps the values of its last row.
    for (const QString& row : answer.rows) {
        // With width 6, a row "7|Desk|100|0|0|20|25" is stored under "7" as Desk, 100, 0, 0, 20,
        // 25. The map sorts its keys as text, so asset "10" comes before asset "9" whatever order
        // the rows had.
        const QStringList parts = row.split(QLatin1Char('|'));
        values.insert(parts.value(0), QStringList(parts.mid(1, width)));
    }
    return values;
}

// Hands the rows and status to the object on which assetValues called ask. The request name is not
// compared, so an answer is taken whichever query it belongs to.
void FormFixedAsset::processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status)
{
    Q_UNUSED(requestName)
    _queries.take(rows, status);
}
