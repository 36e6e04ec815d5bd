/*
 * Checks the lists of keys and texts that one form builds from its records for the forms that
 * point at them. Each test starts with a currency form of three records, has it build a list under
 * the name of a requesting form, and reads the list back by that name. The currency form owns its
 * lists, and combos share them by pointer. Records reach a list when it is built, through the
 * append, edit and delete calls, or by a refill, which also tells the requester. The last test
 * turns to a detail grid and the master key that filters it after a refill.
 */
#include "DKDetailView.h"
#include "DKForeignComboField.h"
#include "NKItemRoles.h"
#include "NKSearchPanel.h"
#include "NKTestInvoiceForms.h"
#include "NKTestMainWindow.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

namespace {

const QString currencyName = QStringLiteral("FormTestCurrency");
const QString requester = QStringLiteral("FormTestRequester");

// Reads column 0 in row order, as shown text by default or as keys with ValueRole. A null model
// ends the loop at once, so a missing list shows up as a failed comparison and not as a crash.
QStringList texts(const QStandardItemModel* model, int role = Qt::DisplayRole)
{
    QStringList found;
    for (int row = 0; model && row < model->rowCount(); ++row)
        found << model->item(row, 0)->data(role).toString();
    return found;
}

} // namespace

// The lists a form serves to the forms that refer to its records.
class tst_NKForeignModels : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init and cleanup around each test function and each row of its data table, so
    // no list or record carries over between cases.
    void init();
    void cleanup();

    void displayFormats_data();
    void displayFormats();
    void listsAreSortedUnlessByKey();
    void labelFieldOutsideTheMetadataShowsTheKey();
    void recordFilters_data();
    void recordFilters();
    void aListIsBuiltOncePerRequester();
    void combosOfAFormShareOneListPerForeignForm();
    void formsNotLoadedAreReported();
    void listsFollowAppendedEditedAndDeletedRecords();
    void editedRecordOutsideTheLabelKeepsTheKeyOnly();
    void refillAfterAReload();
    void refillWithAFilterValue();
    void refillWaitsWhileTheSearchPanelIsOff();
    void detailGridShowsTheCurrentMasterAfterARefill_data();
    void detailGridShowsTheCurrentMasterAfterARefill();

private:
    void addCurrency(const QString& key, const QString& name, const QString& symbol);

    std::unique_ptr<NKTestMainWindow> _host;
    std::unique_ptr<NKTestInvoiceForms> _forms;
    NKTestHookedForm* _currency = nullptr;
    NKTestHookedForm* _requester = nullptr;
};

void tst_NKForeignModels::init()
{
    _host = std::make_unique<NKTestMainWindow>();
    _forms = std::make_unique<NKTestInvoiceForms>(*_host);
    _currency = new NKTestHookedForm(currencyName, NKComponentBase::Parameter,
                                     QStringLiteral("tstCurrency"));
    _requester = new NKTestHookedForm(requester, NKComponentBase::Register,
                                      QStringLiteral("tstRequester"));
    for (NKTestHookedForm* form : {_currency, _requester}) {
        _host->addComponent(form);
        form->setAutomaticBrowse(false);
        form->markDataReceived();
    }
    _currency->defineColumns(QStringList{"codCurrency", "fldName", "fldSymbol"});
    // LABEL in a display format is read from the column named here; with fldName the record of key
    // 3 has the label Peso.
    _currency->componentSetModel()->setProperty("LabelField", QStringLiteral("fldName"));
    // The keys go in as 3, 1, 2 so that record order and label order differ: sorted by name the
    // same records read 1, 2, 3.
    addCurrency(QStringLiteral("3"), QStringLiteral("Peso"), QStringLiteral("$"));
    addCurrency(QStringLiteral("1"), QStringLiteral("Dólar"), QStringLiteral("U$S"));
    addCurrency(QStringLiteral("2"), QStringLiteral("Euro"), QStringLiteral("€"));
}

void tst_NKForeignModels::cleanup()
{
    // The window goes last, after the forms that were added to it. The raw pointers are not
    // cleared, because init assigns both again before the next test reads them.
    delete _currency;
    delete _requester;
    _forms.reset();
    _host.reset();
}

// Adds to the form's own model. Lists already built do not show the record until an append call or
// a refill hands it on.
void tst_NKForeignModels::addCurrency(const QString& key, const QString& name,
                                      const QString& symbol)
{
    _currency->componentSetModel()->appendRow(NKTestHookedForm::valueItems({key, name, symbol}));
}

// Every row expects the record with key 3. SYMBOL is no known part of a format, so it drops out
// and leaves 3-Peso, although the records do have a symbol column.
void tst_NKForeignModels::displayFormats_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    QTest::newRow("label") << "LABEL" << "Peso";
    QTest::newRow("key and label") << "KEYLABEL" << "3 - Peso";
    QTest::newRow("three parts") << "KEY + ' / ' + LABEL" << "3 / Peso";
    QTest::newRow("unknown part adds nothing") << "KEY+SYMBOL+'-'+LABEL" << "3-Peso";
    QTest::newRow("key alone") << "KEY" << "3";
}

void tst_NKForeignModels::displayFormats()
{
    QFETCH(QString, format);
    QFETCH(QString, text);
    // The last argument keeps the records in their own order, so item 0 is the first one added,
    // key 3. Sorted by label it would be Dólar.
    _currency->createForeignModel(requester, QStringLiteral("ALL"), format, true);
    QStandardItemModel* list = _currency->foreignModel(requester);
    QVERIFY(list);
    QCOMPARE(list->item(0)->text(), text);
    QCOMPARE(list->item(0)->data(NKItemRoles::ValueRole).toString(), QStringLiteral("3"));
    QCOMPARE(list->objectName(), currencyName);
    QCOMPARE(list->parent(), _currency);
    QCOMPARE(list->property("DisplayFormat").toString(), format);
}

void tst_NKForeignModels::listsAreSortedUnlessByKey()
{
    // Two lists of the same records live side by side, one per requester name. FormOther is not a
    // form in the window: the name alone is enough to build and find a list.
    _currency->createForeignModel(requester, QStringLiteral("ALL"), QStringLiteral("LABEL"), false);
    _currency->createForeignModel(QStringLiteral("FormOther"), QStringLiteral("ALL"),
                                  QStringLiteral("LABEL"), true);
    QCOMPARE(texts(_currency->foreignModel(requester)), (QStringList{"Dólar", "Euro", "Peso"}));
    QCOMPARE(texts(_currency->foreignModel(requester), NKItemRoles::ValueRole),
             (QStringList{"1", "2", "3"}));
    QCOMPARE(texts(_currency->foreignModel(QStringLiteral("FormOther"))),
             (QStringList{"Peso", "Dólar", "Euro"}));
}

// A label column that the form lacks is replaced by the key, so KEYLABEL gives "3 - 3". An
// appended record follows the same rule, an edited one does not.
void tst_NKForeignModels::labelFieldOutsideTheMetadataShowsTheKey()
{
    _currency->componentSetModel()->setProperty("LabelField", QStringLiteral("fldMissing"));
    _currency->createForeignModel(requester, QStringLiteral("ALL"), QStringLiteral("KEYLABEL"),
                                  true);
    QCOMPARE(texts(_currency->foreignModel(requester)),
             (QStringList{"3 - 3", "1 - 1", "2 - 2"}));
    _currency->appendRecordOnForeignModel(NKTestHookedForm::valueItems({"4", "Libra", "£"}));
    QCOMPARE(texts(_currency->foreignModel(requester)).last(), QStringLiteral("4 - 4"));
}

void tst_NKForeignModels::recordFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("every record") << "ALL" << QStringList{"3", "1", "2"};
    QTest::newRow("a filter the form does not know") << "IsSupplier" << QStringList{"3", "1", "2"};
    // The name Odd says nothing about the numbers: the keys listed in filteredOutKeys are dropped,
    // here 1, which leaves 3 and 2.
    QTest::newRow("a filter the form applies") << "Odd" << QStringList{"3", "2"};
}

void tst_NKForeignModels::recordFilters()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, keys);
    // Must be set before the list is built, when the filter is applied. It holds for all rows,
    // which shows that ALL and an unknown filter keep key 1.
    _currency->filteredOutKeys = QStringList{"1"};
    _currency->createForeignModel(requester, filter, QStringLiteral("LABEL"), true);
    QCOMPARE(texts(_currency->foreignModel(requester), NKItemRoles::ValueRole), keys);
    QCOMPARE(_currency->foreignModel(requester)->property("RecordFilter").toString(), filter);
}

void tst_NKForeignModels::aListIsBuiltOncePerRequester()
{
    _currency->createForeignModel(requester, QStringLiteral("ALL"), QStringLiteral("LABEL"), true);
    QStandardItemModel* first = _currency->foreignModel(requester);
    // A second call under the same name changes nothing, even with another filter, format and
    // order. To build the list anew, deleteForeignModel has to come first.
    _currency->createForeignModel(requester, QStringLiteral("Odd"), QStringLiteral("KEY"), false);
    QCOMPARE(_currency->foreignModel(requester), first);
    QCOMPARE(first->property("DisplayFormat").toString(), QStringLiteral("LABEL"));
    _currency->deleteForeignModel(requester);
    QVERIFY(!_currency->foreignModel(requester));
}

void tst_NKForeignModels::combosOfAFormShareOneListPerForeignForm()
{
    // The designed fields exist from here on, so xcfCurrency comes before the second combo. The
    // list takes its settings from the first, and the filter and format of the second have no
    // effect.
    _forms->invoice()->activateInit();
    auto* second = new DKForeignComboField(_forms->invoice());
    second->setForeignComponentName(currencyName);
    second->setRecordFilter(QStringLiteral("Odd"));
    second->setDisplayFormat(QStringLiteral("KEYLABEL"));
    _host->addTestComponent(QStringLiteral("FormTestAccount"), NKComponentBase::Register);
    _host->addTestComponent(QStringLiteral("FormTestContext"), NKComponentBase::Parameter);
    _forms->build();
    _forms->invoice()->setForeignModels();

    auto* first = _forms->field<DKForeignComboField>("xcfCurrency");
    QStandardItemModel* list = _currency->foreignModel(NKTestInvoiceForms::invoiceName);
    QVERIFY(list);
    QCOMPARE(first->model(), list);
    QCOMPARE(second->model(), list);
    QCOMPARE(list->property("RecordFilter").toString(), QStringLiteral("ALL"));
    QCOMPARE(first->itemText(0), QStringLiteral("Dólar"));
    QCOMPARE(_host->activity(NKTestInvoiceForms::invoiceName), 1);
    QCOMPARE(_host->activity(currencyName), 2);
    QCOMPARE(_host->activity(QStringLiteral("FormTestAccount")), 1);
    QCOMPARE(_host->activity(QStringLiteral("FormTestContext")), 1);
    QVERIFY(_host->logEntries().isEmpty());

    // The value is a key and not a position: key 2 is Euro, in row 1 of the sorted list, whereas
    // row 2 holds Peso.
    first->setCurrentValue(QStringLiteral("2"));
    QCOMPARE(first->currentText(), QStringLiteral("Euro"));
}

void tst_NKForeignModels::formsNotLoadedAreReported()
{
    _forms->invoice()->activateInit();
    delete _forms->field<DKForeignComboField>("xcfCurrency");
    auto* missing = new DKForeignComboField(_forms->invoice());
    missing->setForeignComponentName(QStringLiteral("FormMissing"));
    _forms->build();
    // The key fields' forms go to the program's log, once each.
    for (const char* form : {"FormTestAccount", "FormTestContext"}) {
        // Has to be set up before the call that warns. It swallows one matching warning and fails
        // the test if none comes.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral(": the form '%1' of a key field is not loaded")
                                                    .arg(QLatin1String(form))));
    }
    _forms->invoice()->setForeignModels();

    // The user reads of the combo that offers nothing, and of nothing else.
    const QList<QPair<QString, int>> told{{QStringLiteral("Componente 'FormMissing' no se encuentra cargado"), 2}};
    QCOMPARE(_host->logEntries(), told);
    QCOMPARE(missing->count(), 0);

    // The form opened again writes no second line of the key fields.
    static QStringList later;
    // The list is static because a lambda used as message handler becomes a plain function pointer
    // and cannot capture. A static keeps its content between calls, hence the clear.
    later.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { later << text; });
    _forms->invoice()->setForeignModels();
    // Restored before the check, since a failing QCOMPARE returns at once and would leave the
    // handler in place for later tests.
    qInstallMessageHandler(previous);
    QCOMPARE(later.filter(QStringLiteral("of a key field is not loaded")), QStringList());
}

void tst_NKForeignModels::listsFollowAppendedEditedAndDeletedRecords()
{
    _currency->createForeignModel(requester, QStringLiteral("ALL"), QStringLiteral("LABEL"), false);
    _currency->createForeignModel(QStringLiteral("FormOther"), QStringLiteral("ALL"),
                                  QStringLiteral("KEYLABEL"), true);
    QStandardItemModel* sorted = _currency->foreignModel(requester);
    QStandardItemModel* byKey = _currency->foreignModel(QStringLiteral("FormOther"));

    addCurrency(QStringLiteral("4"), QStringLiteral("Bolívar"), QStringLiteral("Bs"));
    // The new record goes to its place by label in the sorted list, row 0 for Bolívar, and to the
    // end of the other.
    _currency->appendRecordOnForeignModel(NKTestHookedForm::valueItems({"4", "Bolívar", "Bs"}));
    QCOMPARE(texts(sorted), (QStringList{"Bolívar", "Dólar", "Euro", "Peso"}));
    QCOMPARE(texts(byKey), (QStringList{"3 - Peso", "1 - Dólar", "2 - Euro", "4 - Bolívar"}));

    // An edited record changes its text in place, without sorting again.
    _currency->editRecordOnForeignModel({"4", "Zloty", "zł"});
    QCOMPARE(texts(sorted), (QStringList{"Zloty", "Dólar", "Euro", "Peso"}));
    QCOMPARE(texts(byKey).last(), QStringLiteral("4 - Zloty"));

    // A record missing from one list still changes in the other.
    sorted->removeRow(0);
    _currency->editRecordOnForeignModel({"4", "Złoty", "zł"});
    QCOMPARE(texts(byKey).last(), QStringLiteral("4 - Złoty"));

    // The record is found by key: key 1 is row 0 of the sorted list but row 1 of the other.
    _currency->deleteRecordOnForeignModel(QStringLiteral("1"));
    QCOMPARE(texts(sorted), (QStringList{"Euro", "Peso"}));
    QCOMPARE(texts(byKey), (QStringList{"3 - Peso", "2 - Euro", "4 - Złoty"}));
}

void tst_NKForeignModels::editedRecordOutsideTheLabelKeepsTheKeyOnly()
{
    _currency->componentSetModel()->setProperty("LabelField", QStringLiteral("fldMissing"));
    _currency->createForeignModel(requester, QStringLiteral("ALL"), QStringLiteral("KEYLABEL"),
                                  true);
    // An edit leaves the missing label empty, so nothing follows the dash, where building the list
    // gave "3 - 3".
    _currency->editRecordOnForeignModel({"3", "Peso"});
    QCOMPARE(texts(_currency->foreignModel(requester)).first(), QStringLiteral("3 - "));
}

void tst_NKForeignModels::refillAfterAReload()
{
    _currency->createForeignModel(requester, QStringLiteral("ALL"), QStringLiteral("LABEL"), false);
    _currency->createForeignModel(QStringLiteral("FormOther"), QStringLiteral("ALL"),
                                  QStringLiteral("LABEL"), false);
    _currency->registerDataComponent(requester);
    // The window's panel does not hold up the refill and is on again afterwards. The form's own
    // panel does stop it, as refillWaitsWhileTheSearchPanelIsOff shows.
    _host->searchPanel()->setEnabled(false);
    addCurrency(QStringLiteral("4"), QStringLiteral("Bolívar"), QStringLiteral("Bs"));

    _currency->fillForeignModels(false, requester);
    QCOMPARE(texts(_currency->foreignModel(requester)),
             (QStringList{"Bolívar", "Dólar", "Euro", "Peso"}));
    QCOMPARE(texts(_currency->foreignModel(QStringLiteral("FormOther"))).size(), 3);
    QCOMPARE(_requester->refilledFrom, QStringList{currencyName});
    QCOMPARE(_requester->dataArrivedPosts, 1);
    QVERIFY(_host->searchPanel()->isEnabled());

    _currency->fillForeignModels(false, QString());
    QCOMPARE(texts(_currency->foreignModel(QStringLiteral("FormOther"))).size(), 4);
    QCOMPARE(_requester->refilledFrom, (QStringList{currencyName, currencyName}));
}

void tst_NKForeignModels::refillWithAFilterValue()
{
    _currency->createForeignModel(requester, QStringLiteral("ALL"), QStringLiteral("LABEL"), false);
    // The filter gets the value 2 and leaves that key out, so Euro goes. It also replaces ALL in
    // the RecordFilter property, while the order by label stays.
    _currency->fillForeignModel(requester, QStringLiteral("Not"), QStringLiteral("2"));
    QStandardItemModel* list = _currency->foreignModel(requester);
    QCOMPARE(texts(list), (QStringList{"Dólar", "Peso"}));
    QCOMPARE(list->property("RecordFilter").toString(), QStringLiteral("Not"));
    QCOMPARE(_requester->refilledFrom, QStringList{currencyName});
}

void tst_NKForeignModels::refillWaitsWhileTheSearchPanelIsOff()
{
    _currency->createForeignModel(requester, QStringLiteral("ALL"), QStringLiteral("LABEL"), false);
    addCurrency(QStringLiteral("4"), QStringLiteral("Bolívar"), QStringLiteral("Bs"));
    _currency->ownSearchPanel()->setEnabled(false);
    _currency->fillForeignModels(false, QString());
    QCOMPARE(texts(_currency->foreignModel(requester)).size(), 3);
    QVERIFY(_requester->refilledFrom.isEmpty());
}

void tst_NKForeignModels::detailGridShowsTheCurrentMasterAfterARefill_data()
{
    QTest::addColumn<QStringList>("masterKeys");
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("fillSetModel");
    QTest::addColumn<QString>("filter");
    // Depth picks the key: depth 2 takes the second master key, 7, and depth 3 the first, 31. At
    // depth 1 the filter is empty, which lets all lines through.
    QTest::newRow("line of a top form") << QStringList{"", "7"} << 2 << false << "7";
    QTest::newRow("line of a line") << QStringList{"31", "7"} << 3 << false << "31";
    QTest::newRow("no master") << QStringList{"", ""} << 1 << false << "";
    QTest::newRow("lines for the search panel") << QStringList{"", "7"} << 2 << true << "x";
}

void tst_NKForeignModels::detailGridShowsTheCurrentMasterAfterARefill()
{
    QFETCH(QStringList, masterKeys);
    QFETCH(int, depth);
    QFETCH(bool, fillSetModel);
    QFETCH(QString, filter);
    _forms->build();
    NKTestLineForm* lines = _forms->lines();
    // A marker that differs from the filters expected after a normal refill. Finding it again, as
    // the search panel row does, means that the refill left the filter alone.
    lines->componentProxyModel()->setFilterFixedString(QStringLiteral("x"));
    lines->setMasterKeys(masterKeys, depth);
    lines->setCurrentEditTriggers(QAbstractItemView::DoubleClicked);
    lines->fillForeignModels(fillSetModel, QString());
    QCOMPARE(lines->componentProxyModel()->filterRegExp().pattern(), filter);
    QCOMPARE(lines->detailView()->editTriggers(),
             QAbstractItemView::EditTriggers(QAbstractItemView::DoubleClicked));
}

QTEST_MAIN(tst_NKForeignModels)
#include "tst_nkforeignmodels.moc"
