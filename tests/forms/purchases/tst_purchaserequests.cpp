/*
 * Drives the purchase request and request authorization forms of one running session and checks
 * what they show, what they send and what the server then stores. The cases are one long story
 * rather than independent tests: Qt Test runs the slots in the order they are declared, and the
 * session, its database and the open forms carry over from one to the next. A new authorization
 * started by one case is read, changed and finally saved by those after it, and the stored one is
 * annulled further on, which frees its requests for the race between two tills. Cases needing an
 * earlier result can obtain it themselves through the helpers pendingLinesShown and
 * authorizationSavedBefore, so they also run alone. Cells are read and typed through the small
 * grid wrapper, and sent XML is reduced to short text lines that can be compared whole.
 */
#include "DKBooleanField.h"
#include "DKDetailView.h"
#include "DKForeignTextField.h"
#include "DKTextField.h"
#include "NKComponentBase.h"
#include "NKItemRoles.h"
#include "NKOtherTill.h"
#include "NKPurchasesTestSession.h"
#include "NKTestMainWindow.h"
#include "ScreenshotTestSupport.h"

#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

namespace {

// The lines of a request.
constexpr int requestItemColumn = 2;
constexpr int requestDescriptionColumn = 3;
constexpr int requestQuantityColumn = 4;
// The lines of an authorization.
constexpr int itemColumn = 2;
constexpr int referenceColumn = 3;
constexpr int requestedColumn = 4;
constexpr int stockColumn = 5;
constexpr int buyingColumn = 6;
constexpr int priceColumn = 7;
constexpr int costColumn = 8;
constexpr int sellerColumn = 9;
// The grid has one more column, 11, holding codPurchaseOrder. It has no constant and is written as
// a plain 11 by the cases that check it.
constexpr int usedColumn = 10;

// The seller cells hold this key as text, so it comes back quoted, as '7', in the rows of the
// authorization's save.
const QString supplierKey = QStringLiteral("7");
// These six columns close the field list of each Insert the cases compare, so the last six values
// of a row belong to them. An authorization ends in 1|2|1|2|1|0 and its lines in 1|2|1|2|0|0: the
// fifth value, sysContext, is 1 on the master record and 0 on a line.
const QString modifiers = QStringLiteral("sysEnabled,sysEditable,sysAuthorized,sysVisible,sysContext,"
                                         "sysAuthorizationGroup");
// One text per request, such as "12|0|" while it waits and "12|1|30" once authorization 30 has
// taken it. IFNULL is needed because joining a NULL with || makes the whole text NULL. Request 16
// is taken from the start and serves as the control: it has to read "16|1|30" after each step.
const QString pendingRequests = QStringLiteral(
    "SELECT pkyPurchaseRequest || '|' || fldUsed || '|' || IFNULL(codRequestAuthorization, '') FROM "
    "pchPurchaseRequest WHERE pkyPurchaseRequest IN (12, 15, 16) ORDER BY pkyPurchaseRequest");

// A form's grid: its rows as the user sees them, the totals row last.
class Lines
{
public:
    // Keeps just the pointer and no copy of the rows, so one object stays right while lines are
    // added, deleted or reloaded. It must not outlive the form.
    explicit Lines(NKComponentBase* form)
        : _form(form)
    {
    }

    // Counts the totals row too: a grid without lines gives 1.
    int count() const { return _form->componentProxyModel()->rowCount(); }
    // Serves both as the index of the totals row and as the number of lines, since that row is
    // last. With three lines the count is 4 and this gives 3.
    int totals() const { return count() - 1; }
    // Rows are given in the order the view shows them, which sorting or filtering can make differ
    // from the order in the source model. The position is therefore mapped back through the proxy
    // before the item is fetched. A position outside the grid maps to an invalid index and gives
    // null.
    QStandardItem* item(int row, int column) const
    {
        const QSortFilterProxyModel* grid = _form->componentProxyModel();
        return _form->componentObjectModel()->itemFromIndex(grid->mapToSource(grid->index(row, column)));
    }
    QString cell(int row, int column, int role = NKItemRoles::ValueRole) const
    {
        const QStandardItem* found = item(row, column);
        // A missing cell gets a text of its own, so a comparison fails with a readable value and
        // cannot be mistaken for an empty cell.
        return found ? found->data(role).toString() : QStringLiteral("<none>");
    }
    // What the user reads, against the stored value that cell() gives by default. An item cell
    // holds "101" as its value and "Gaseosa Cola" as its text.
    QString text(int row, int column) const { return cell(row, column, Qt::DisplayRole); }
    // Types a valid value into a cell, as its editor stores it.
    void type(int row, int column, const QString& value) const
    {
        // A failed check here marks the running case as failed but returns only from this helper;
        // the caller goes on with its next line.
        QStandardItem* found = item(row, column);
        QVERIFY(found);
        // Each role that changes is signalled by the model on its own, which is how totals and
        // costs follow a typed value. The valid mark comes last, when value and text are already
        // in place.
        found->setData(value, NKItemRoles::ValueRole);
        found->setData(value, Qt::DisplayRole);
        found->setData(QStringLiteral("1"), NKItemRoles::ValidRole);
    }
    // The view works on proxy indexes, so the row can be compared directly with the rows used by
    // the other methods here.
    QModelIndex current() const { return _form->findChild<DKDetailView*>()->currentIndex(); }

private:
    NKComponentBase* _form;
};

} // namespace

// Material requests and their authorizations against the stand-in server
// over real TCP: a request keyed with its lines and their total, saved as
// the user presses Accept and annulled; a new authorization that takes up
// the pending lines of the enabled, authorized requests, its figures, its
// checks and its consolidated view; its save, refused once by the server
// and accepted again, which stores it, its lines and the marking of the
// requests in one request; its annulment, which releases them; what a used
// authorization or request refuses; and pictures of the authorization.
class tst_PurchaseRequests : public QObject
{
    Q_OBJECT

public:
    // The other till of the race case: "authorize <number>" saves a new
    // authorization of that number taking the pending requests; false when
    // it did not land.
    // Does the task of another till started by NKOtherTill::run.
    bool actAsTheOtherTill(quint16 port, const QString& database, const QString& task);

private slots:
    // Runs once before the cases. If it fails, Qt Test skips the cases and goes straight to
    // cleanupTestCase.
    void initTestCase();
    // Runs before each case and also before each data row of requestLineChecks and
    // authorizationChecks.
    void init();
    void cleanupTestCase();

    void describeThemselves();
    void requestLinesAndTheirTotal();
    void requestLineChecks_data();
    void requestLineChecks();
    void requestLineWithoutQuantity();
    void requestInAClosedMonthIsRefused();
    void requestWithTwoLinesIsSavedAndAnnulled();
    void usedRequestStands();

    // From here to refusedSaveIsAcceptedAgain the cases work on the same unsaved authorization.
    // Whoever changes its lines has to leave three of them with the quantities requested, or the
    // figures expected further on no longer hold.
    void newAuthorizationTakesThePendingLines();
    void pendingLineAnswers();
    void lineFigures();
    void authorizationChecks_data();
    void authorizationChecks();
    void consolidatedViewOfTheNewAuthorization();
    void pictures();
    // Stores AP-100, which takes requests 12 and 15. The next cases rely on it:
    // withoutPendingLines needs nothing left pending, and the two annulment cases need a stored
    // authorization to work on.
    void refusedSaveIsAcceptedAgain();
    void withoutPendingLines();
    void annulmentNeedsTheRight();
    // Sets requests 12 and 15 free again, which editedAuthorizationMarksNothing and the cases up
    // to the race of the two tills expect. Moving it behind them would make their comparisons with
    // pendingRequests fail.
    void annulmentReleasesTheRequests();
    void editedAuthorizationMarksNothing();
    void consolidatedViewOfAStoredAuthorization();
    void usedAuthorizationStands();
    // Ends with requests 12 and 15 taken by the other till's authorization, so a case that needs
    // pending lines has to stand before it.
    void requestsTakenByAnotherTillAreRefused();
    // Has to stay last: it replaces the session and leaves the four form members null, and the
    // other cases use them without checking.
    void withoutTheRequestsForm();

private:
    // Searches the form's children at any depth by object name and type together. It gives null
    // when the name is unknown or belongs to a widget of another type.
    template <class Widget>
    Widget* field(NKComponentBase* form, const char* name) const
    {
        return form->findChild<Widget*>(name);
    }
    // Types a key into a key field and waits until the server found it.
    bool chooseKey(NKComponentBase* form, const char* name, const QString& key);
    // Leaves the request form adding a record with its number and keys set but without lines.
    // False when the form did not start adding or a key was not found.
    bool startRequest(const QString& number);
    void addRequestLine(const QString& item, const QString& name, const QString& quantity,
                        const QString& description);
    bool startAuthorization();
    // The new authorization's lines bought whole from the supplier, its
    // number and context typed and the authorization accepted; false when
    // its exchange rate did not come.
    bool fillAuthorization(const QString& number);
    // A new authorization showing the three pending lines: the one an
    // earlier case started, else a new one; false when they are not shown.
    bool pendingLinesShown();
    // The authorization AP-100 saved by its case first unless an earlier
    // case saved it (this case runs alone).
    void authorizationSavedBefore();
    bool openForms();
    // The sections of the last save or annulment: "Insert <table>
    // <fields>" or "Update <table> <fields> WHERE <condition>", then one
    // line of values per record.
    QStringList lastWrite();
    QTabWidget* authorizationTabs() const { return _authorization->detailTab(); }
    // Looked up by its object name at each call, so nothing has to be renewed when the form is
    // opened again.
    QTableView* consolidatedView() const { return _authorization->findChild<QTableView*>("tvwConsolidated"); }
    // Gives what the view's model holds at the moment, which is the state of the last time the tab
    // was opened and may lag behind the lines.
    QStringList consolidatedRows() const;

    // The form pointers below come from this session. They are set to null before it is reset, so
    // none is left pointing at a form of a session that is gone.
    std::unique_ptr<NKPurchasesTestSession> _session;
    NKComponentBase* _request = nullptr;
    NKComponentBase* _requestLines = nullptr;
    NKComponentBase* _authorization = nullptr;
    NKComponentBase* _authorizationLines = nullptr;
    // The key of AP-100, set by refusedSaveIsAcceptedAgain alone. Empty means that no case of this
    // run has saved it yet, and it keeps its value after the annulment.
    QString _savedAuthorization;
};

void tst_PurchaseRequests::initTestCase()
{
    // The session fills the text on failure, and QVERIFY2 prints it, so a server that does not
    // start is told with its reason.
    _session = std::make_unique<NKPurchasesTestSession>();
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    QVERIFY(openForms());
}

// Shared by the first case and by the other till, which need the same forms on their own sessions.
// It fills the four form members and gives false as soon as one form is missing.
bool tst_PurchaseRequests::openForms()
{
    // The request and authorization forms are opened after these. addRequestLine, for one, names
    // FormItem as the form in which an item is looked up.
    for (const char* name : {"FormItem", "FormWarehouse", "FormCompany", "FormPerson", "FormAccountingConfig",
                             "FormFiscalMonth", "FormExchangeRate"}) {
        if (!_session->open(name))
            return false;
    }
    _request = _session->open("FormPurchaseRequest");
    // The detail form is asked for after its master has been opened, as is done below for the
    // authorization.
    _requestLines = _session->form("FormPurchaseRequestDetail");
    _authorization = _session->open("FormRequestAuthorization");
    _authorizationLines = _session->form("FormRequestAuthorizationDetail");
    // The four pointers are tested before the wait because the lambda uses two of them, and &&
    // stops at the first null. The wait lets events run for up to ten seconds until both detail
    // forms have finished their initial part; without it the first case could meet grids without
    // their columns.
    return _request && _requestLines && _authorization && _authorizationLines
        && QTest::qWaitFor(
               [this] { return _requestLines->initPartComplete() && _authorizationLines->initPartComplete(); }, 10000);
}

// Runs on an object of its own, made by the free function at the end. It joins the server and
// database that are already running instead of starting new ones, which is what makes the two
// tills compete for the same requests.
bool tst_PurchaseRequests::actAsTheOtherTill(quint16 port, const QString& database, const QString& task)
{
    _session = std::make_unique<NKPurchasesTestSession>();
    QString error;
    if (!_session->join(port, database, &error) || !openForms()) {
        qWarning() << "The other till did not start:" << error;
        return false;
    }
    // Takes everything after the first space: "authorize AP-201" gives "AP-201". The word before
    // it is not looked at.
    const QString number = task.section(QLatin1Char(' '), 1);
    // Each step runs only if the one before it succeeded. The stored row is counted at the end
    // because accept() can return true for a save the server then refuses, as
    // refusedSaveIsAcceptedAgain shows; exactly one row with the number proves that it landed.
    return startAuthorization() && fillAuthorization(number) && _session->accept(_authorization)
        && _session->rows(QStringLiteral("SELECT COUNT(*) FROM pchRequestAuthorization WHERE fldDocumentNumber = '%1'")
                              .arg(number))
        == QStringList{QStringLiteral("1")};
}

void tst_PurchaseRequests::init()
{
    // Many cases compare the complete list of logged messages, so messages left by the case before
    // would make them fail. The open forms and the database are not reset here.
    _session->clearRecords();
}

void tst_PurchaseRequests::cleanupTestCase()
{
    // The pointers go first and the session after them, the same order that withoutTheRequestsForm
    // uses.
    _request = _requestLines = _authorization = _authorizationLines = nullptr;
    _session.reset();
}

bool tst_PurchaseRequests::chooseKey(NKComponentBase* form, const char* name, const QString& key)
{
    auto* keyField = field<DKForeignTextField>(form, name);
    if (!keyField)
        return false;
    // Setting the value does not prove that the key exists; the validation started next asks for
    // it. The wait runs the event loop so that the answer can arrive, and gives up after ten
    // seconds, so an unknown key makes the helper return false instead of hanging.
    keyField->setCurrentValue(key);
    keyField->prepareForeignValidation();
    return QTest::qWaitFor([keyField] { return keyField->status() == DKForeignTextField::Valid; }, 10000);
}

bool tst_PurchaseRequests::startRequest(const QString& number)
{
    // invokeMethod returns true once the method has been found and called, whatever came of it.
    // The current action is therefore read as well, to know that the form really is adding.
    if (!QMetaObject::invokeMethod(_request, "functionAddRecord")
        || _request->componentCurrentAction() != NKComponentBase::Adding)
        return false;
    field<QLineEdit>(_request, "xrfDocumentNumber")->setText(number);
    // The keys are chosen one after another and the first that is not found ends the chain.
    // Warehouse 1 and employee 21 come back as '1' and '21' in the save that
    // requestWithTwoLinesIsSavedAndAnnulled compares.
    return chooseKey(_request, "xftWarehouse", "1") && chooseKey(_request, "xftEmployee", "21")
        && chooseKey(_request, "xftContext", "1");
}

// Each line goes in at the top, so the newest is row 0 and the first one added ends just above the
// totals row. Adding 101 and then 102 gives 102 in row 0 and 101 in row 1. Expected rows and the
// order of saved lines follow from this.
void tst_PurchaseRequests::addRequestLine(const QString& item, const QString& name, const QString& quantity,
                                          const QString& description)
{
    const Lines lines(_requestLines);
    QVERIFY(QMetaObject::invokeMethod(_requestLines, "prependRow"));
    // An empty item leaves the cell as the new row brought it, which the check for empty items
    // needs. No name is compared then.
    if (!item.isEmpty()) {
        // The item typed, looked up by the server.
        lines.item(0, requestItemColumn)->setData(item, NKItemRoles::ValueRole);
        // "0,2" is the cell that waits for the answer: row 0 and requestItemColumn. It is written
        // out as text, so it has to change along with that constant.
        _requestLines->searchRecordXMLDelegate("IsProduct", "FormItem", "0,2", item, true);
        // The answer arrives through the event loop, hence the waiting comparison. The valid mark
        // and the item's name come from the lookup and not from this helper, which sets the plain
        // key alone.
        QTRY_COMPARE(lines.cell(0, requestItemColumn, NKItemRoles::ValidRole), QString("1"));
        QCOMPARE(lines.text(0, requestItemColumn), name);
    }
    lines.type(0, requestDescriptionColumn, description);
    lines.type(0, requestQuantityColumn, quantity);
}

bool tst_PurchaseRequests::pendingLinesShown()
{
    // An authorization left open by an earlier case is taken over if it is still being added and
    // shows exactly three lines. Its prices, suppliers and quantities may have been changed, so
    // callers that need known figures run fillAuthorization next.
    if (_authorization->componentCurrentAction() == NKComponentBase::Adding && Lines(_authorizationLines).totals() == 3)
        return true;
    // Without requests 12 and 15 pending, a new authorization does not reach three lines and the
    // result is false.
    return startAuthorization() && Lines(_authorizationLines).totals() == 3;
}

void tst_PurchaseRequests::authorizationSavedBefore()
{
    if (!_savedAuthorization.isEmpty())
        return;
    // The case is called as a plain method. A failed check inside it returns from there only, so
    // callers ask QTest::currentTestFailed() right after this helper and leave if it is set.
    refusedSaveIsAcceptedAgain();
    // What that case sent and logged is not this case's.
    _session->clearRecords();
}

// The pending lines are already in the grid when this returns: callers count them at once, without
// waiting. Called while another new authorization is open, it starts again with the lines as the
// server gives them.
bool tst_PurchaseRequests::startAuthorization()
{
    return QMetaObject::invokeMethod(_authorization, "functionAddRecord")
        && _authorization->componentCurrentAction() == NKComponentBase::Adding;
}

bool tst_PurchaseRequests::fillAuthorization(const QString& number)
{
    const Lines lines(_authorizationLines);
    // Stops before the totals row, whose figures are worked out from the lines and must not be
    // typed over.
    for (int row = 0; row < lines.totals(); ++row) {
        lines.type(row, stockColumn, "0");
        lines.type(row, buyingColumn, lines.cell(row, requestedColumn));
        // Item 101 costs 10 and the other item 4. With quantities 2, 2 and 3 the costs become 20,
        // 8 and 30, together 58, the total that the pictures and the consolidated view expect.
        lines.type(row, priceColumn, lines.cell(row, itemColumn) == "101" ? "10" : "4");
        lines.type(row, sellerColumn, supplierKey);
    }
    field<QLineEdit>(_authorization, "xrfDocumentNumber")->setText(number);
    if (!chooseKey(_authorization, "xftContext", "1"))
        return false;
    // The box named xbfClosed is the acceptance of the authorization: it is saved as fldAccepted
    // 1, and it makes the form ask for suppliers and prices above 0.
    field<QCheckBox>(_authorization, "xbfClosed")->setChecked(true);
    // The rate is not typed, its field being disabled; the form finds it by itself. Accepting
    // before "2" has arrived would save without the rate that the comparisons expect, so the
    // helper waits for it.
    auto* rate = field<DKForeignTextField>(_authorization, "xftExchangeRate");
    return QTest::qWaitFor([rate] { return rate->currentValue() == QLatin1String("2"); }, 10000);
}

// Turns the XML of the last write into short lines, so a case can compare the whole save at once,
// including the order of its sections. An authorization's save gives a heading and a row for
// itself, the same for the marking of the requests, then one heading with a row for each line.
QStringList tst_PurchaseRequests::lastWrite()
{
    QString request;
    for (const QString& document : _session->takeSentRequests()) {
        // Other requests, such as queries, are passed over, and the last match wins. If there is
        // none the text stays empty, the reader stops at its first step and the result is an empty
        // list.
        if (document.contains("<RuradaDBInsert") || document.contains("<RuradaDBUpdate"))
            request = document;
    }
    QStringList outline;
    QXmlStreamReader reader(request);
    QString section;
    QString table;
    QString fields;
    QString where;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        const QString name = reader.name().toString();
        if (name == "RuradaDBInsert" || name == "RuradaDBUpdate") {
            // "RuradaDB" has eight characters, so what remains is "Insert" or "Update".
            section = name.mid(8);
            // Fields and condition start afresh with each section. Otherwise the Insert of the
            // lines would carry the WHERE of the Update that comes before it.
            fields.clear();
            where.clear();
        } else if (name == "Table") {
            table = reader.readElementText();
        } else if (name == "Fields") {
            fields = reader.readElementText();
        } else if (name == "Where") {
            where = reader.readElementText();
        } else if (name == "Values") {
            // The heading is written at the first Values of a section, when table, fields and
            // condition have been read. A section without Values leaves no trace in the outline,
            // and a Where that came after the first Values would be missing from its heading.
            if (!section.isEmpty())
                outline << QString("%1 %2 %3").arg(section, table, fields)
                        + (where.isEmpty() ? QString() : " WHERE " + where);
            // Marks the heading as written: further records of the same section add just their
            // line of values.
            section.clear();
            outline << reader.readElementText();
        }
    }
    return outline;
}

QStringList tst_PurchaseRequests::consolidatedRows() const
{
    // Each row becomes one text, such as "Gaseosa Cola|5|5|50" for item, requested, to buy and
    // cost. The totals row is included as the last one, and its caption ends in a space: "TOTALES
    // |7|7|58".
    QStringList rows;
    const QAbstractItemModel* model = consolidatedView()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        rows << cells.join('|');
    }
    return rows;
}

// ---- The forms ----------------------------------------------------------------------------

void tst_PurchaseRequests::describeThemselves()
{
    QCOMPARE(_request->componentType(), int(NKComponentBase::Transaction));
    QCOMPARE(_request->title(), QString("Pedido de Materiales"));
    QCOMPARE(_request->dbTable(), QString("pchPurchaseRequest"));
    QCOMPARE(_requestLines->masterComponent(), QString("FormPurchaseRequest"));
    QCOMPARE(_authorization->title(), QString::fromUtf8("Autorización de Pedidos"));
    QCOMPARE(_authorization->dbTable(), QString("pchRequestAuthorization"));
    QCOMPARE(_authorizationLines->componentType(), int(NKComponentBase::Detail));
    QCOMPARE(_authorizationLines->masterComponent(), QString("FormRequestAuthorization"));
    QCOMPARE(_authorizationLines->title(), QString("Detalle"));
    // The forms answer processRequestExec with the column name behind a symbolic one, which lets
    // other forms use their columns without knowing them. Changing one of these answers breaks
    // whoever asks for that name.
    const QList<QPair<NKComponentBase*, QList<QPair<QString, QString>>>> columnNames{
        {_request,
         {{"FLDKey", "pkyPurchaseRequest"},
          {"FLDUsed", "fldUsed"},
          {"FLDDocumentNumber", "fldDocumentNumber"},
          {"FLDWarehouse", "codWarehouse"},
          {"FLDRequestAuthorization", "codRequestAuthorization"}}},
        {_requestLines,
         {{"FLDPurchaseRequest", "codPurchaseRequest"},
          {"FLDItem", "codItem"},
          {"FLDQuantity", "fldQuantity"},
          {"FLDDescription", "txtDescription"}}},
        {_authorization, {{"FLDKey", "pkyRequestAuthorization"}, {"FLDAccepted", "fldAccepted"}}},
        {_authorizationLines,
         {{"FLDKey", "pkyRequestAuthorizationDetail"},
          {"FLDRequestAuthorization", "codRequestAuthorization"},
          {"FLDItem", "codItem"},
          {"FLDRequestedQuantity", "fldRequestedQuantity"},
          {"FLDBuyingQuantity", "fldBuyingQuantity"},
          {"FLDSeller", "codSeller"},
          {"FLDPrice", "fldPrice"},
          {"FLDUsed", "fldUsed"},
          {"FLDPurchaseOrder", "codPurchaseOrder"}}}};
    // An unknown name has to give an invalid QVariant, so that a wrong question can be told from
    // an answer that is an empty text.
    for (const auto& form : columnNames) {
        for (const auto& name : form.second)
            QCOMPARE(form.first->processRequestExec(name.first, {}), QVariant(name.second));
        QCOMPARE(form.first->processRequestExec("Unknown", {}), QVariant());
    }
    // The lines read the columns by position, the order's lines write two.
    const QStandardItemModel* lines = _authorizationLines->componentObjectModel();
    // Positions 0 to 11. A column inserted in the middle would shift the constants at the top, and
    // the loop over the stored names below would show it.
    QCOMPARE(lines->columnCount(), 12);
    const QList<QPair<int, QString>> stored{{itemColumn, "codItem"},          {requestedColumn, "fldRequestedQuantity"},
                                            {buyingColumn, "fldBuyingQuantity"}, {priceColumn, "fldPrice"},
                                            {sellerColumn, "codSeller"},      {usedColumn, "fldUsed"},
                                            {11, "codPurchaseOrder"}};
    for (const auto& column : stored)
        QCOMPARE(lines->headerData(column.first, Qt::Horizontal, NKItemRoles::FieldNameRole).toString(),
                 column.second);
    // Positions 0 to 4; the quantity, in column 4, is the last one.
    QCOMPARE(_requestLines->componentObjectModel()->columnCount(), 5);
    // The captions as the users know them.
    QCOMPARE(field<QCheckBox>(_authorization, "xbfClosed")->text(), QString("Autorizada  ?"));
    QCOMPARE(field<QCheckBox>(_request, "xbfUsed")->text(), QString("Usada ?"));
    QCOMPARE(field<QLabel>(_request, "label_7")->text(), QString::fromUtf8("Almacén  :"));
    QVERIFY(field<QWidget>(_request, "xftRequestAuthorization")->isHidden());
    // isHidden() and isEnabled() are asked because they do not need the window on screen, while
    // isVisible() would be false for a form that is not shown.
    QVERIFY(!field<QWidget>(_request, "xbfUsed")->isEnabled());
    QVERIFY(!field<QWidget>(_authorization, "xftExchangeRate")->isEnabled());
    // Authorization lines are neither added nor removed by hand.
    QVERIFY(field<QWidget>(_authorizationLines, "tbtAdd")->isHidden());
    QVERIFY(field<QWidget>(_authorizationLines, "tbtDelete")->isHidden());
}

// ---- Requests -----------------------------------------------------------------------------

void tst_PurchaseRequests::requestLinesAndTheirTotal()
{
    QVERIFY(startRequest("PM-1"));
    const Lines lines(_requestLines);
    // A request without lines already has its totals row, which is why one row is right here.
    QCOMPARE(lines.count(), 1);
    QCOMPARE(lines.text(0, requestItemColumn), QString("TOTAL :"));
    // Marks the totals row as one that is not saved. requestWithTwoLinesIsSavedAndAnnulled shows
    // the effect: two lines are sent and no third one.
    QCOMPARE(lines.cell(0, 0, NKItemRoles::NotSavedRole), QString("1"));
    addRequestLine("101", "Gaseosa Cola", "3", "Para la tienda");
    addRequestLine("102", "Galletas", "4", "");
    // 3 + 4 = 7. The biscuits, added last, are row 0 and the cola is row 1.
    QCOMPARE(lines.text(lines.totals(), requestQuantityColumn), QString("7"));
    // A new quantity gives a new total; typing into the totals row does not.
    lines.type(0, requestQuantityColumn, "5");
    QCOMPARE(lines.text(lines.totals(), requestQuantityColumn), QString("8"));
    // The 99 does not last: the next change of a line adds up the lines again, 5 biscuits and 1
    // cola, and writes 6 over it.
    lines.type(lines.totals(), requestQuantityColumn, "99");
    lines.type(1, requestQuantityColumn, "1");
    QCOMPARE(lines.text(lines.totals(), requestQuantityColumn), QString("6"));
    // Deleting a line takes its quantity away, down to the last one.
    for (const QString& left : {QString("1"), QString("0")}) {
        // deleteRow works on the view's current line, so that is set first. Row 0 goes each time:
        // the 5 biscuits leave 1, then the last cola leaves 0.
        _requestLines->findChild<DKDetailView*>()->setCurrentIndex(
            _requestLines->componentProxyModel()->index(0, requestItemColumn));
        QVERIFY(QMetaObject::invokeMethod(_requestLines, "deleteRow"));
        QCOMPARE(lines.text(lines.totals(), requestQuantityColumn), left);
    }
    // The totals row survives the deletion of the last line.
    QCOMPARE(lines.count(), 1);
}

void tst_PurchaseRequests::requestLineChecks_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("message");
    // The grid row where the cursor must land on the refused item; -1 means that the cursor is not
    // checked.
    QTest::addColumn<int>("currentLine");
    QTest::newRow("no line") << QStringList() << "No es posible grabar. El detalle no posee ninguna fila" << -1;
    // The items are added in the order 101, 102, 101, each at the top, so the grid reads 101 in
    // row 0, 102 in row 1 and 101 in row 2. The repetition is met at row 2 when reading downwards.
    QTest::newRow("repeated item") << QStringList{"101", "102", "101"}
                                   << "No es posible grabar detalle con items repetidos" << 2;
    QTest::newRow("empty item") << QStringList{"101", ""} << QString::fromUtf8("No es posible grabar detalle con "
                                                                                  "items vacíos")
                                << 0;
    // The accepted case: an empty message means that the check must pass and log nothing.
    QTest::newRow("two items") << QStringList{"101", "102"} << QString() << -1;
}

void tst_PurchaseRequests::requestLineChecks()
{
    QFETCH(QStringList, items);
    QFETCH(QString, message);
    QFETCH(int, currentLine);
    // Each data row starts a new request, so the lines of the one before are gone.
    QVERIFY(startRequest("PM-2"));
    for (const QString& item : items)
        addRequestLine(item, item == "101" ? "Gaseosa Cola" : "Galletas", "1", "");
    _session->clearRecords();
    // The lines' own check is called directly, without the request's, so the one warning expected
    // comes from the lines.
    QCOMPARE(_requestLines->validateFormRecord(nullptr), message.isEmpty());
    QCOMPARE(_session->logTexts(NKComponentBase::WarningMessage),
             message.isEmpty() ? QStringList() : QStringList{message});
    // The cursor is read before accept() is called, so its place is the work of the check just
    // made.
    if (currentLine >= 0) {
        QCOMPARE(Lines(_requestLines).current().row(), currentLine);
        QCOMPARE(Lines(_requestLines).current().column(), requestItemColumn);
    }
    // Accept refuses such a request: nothing is sent.
    if (!message.isEmpty()) {
        QVERIFY(!_session->accept(_request));
        // Accept stays available after a refusal, so the user can correct the line and press it
        // again.
        QVERIFY(field<QPushButton>(_request, "pbtAccept")->isEnabled());
    }
}

// A new line waits for its quantity: Accept names the cell until it is
// typed.
void tst_PurchaseRequests::requestLineWithoutQuantity()
{
    QVERIFY(startRequest("PM-4"));
    const Lines lines(_requestLines);
    // The steps of addRequestLine are repeated here because that helper types a quantity and marks
    // it valid, which is just what this case must leave out.
    QVERIFY(QMetaObject::invokeMethod(_requestLines, "prependRow"));
    lines.item(0, requestItemColumn)->setData("101", NKItemRoles::ValueRole);
    _requestLines->searchRecordXMLDelegate("IsProduct", "FormItem", "0,2", "101", true);
    QTRY_COMPARE(lines.cell(0, requestItemColumn, NKItemRoles::ValidRole), QString("1"));
    // A new quantity cell starts as not valid. That mark, and not an empty text, is what Accept
    // names in its message.
    QCOMPARE(lines.cell(0, requestQuantityColumn, NKItemRoles::ValidRole), QString("0"));
    _session->clearRecords();
    QVERIFY(!_session->accept(_request));
    // The message counts rows from 1, so "fila 1" is row 0 of the grid. The list is searched
    // rather than compared whole, so other errors beside this one do not matter.
    QVERIFY2(_session->logTexts(NKComponentBase::ErrorMessage)
                 .contains(QString::fromUtf8("No se grabó 'Detalle': la columna 'Cantidad' de la fila 1 no es válida. "
                                             "Corríjala y vuelva a aceptar.")),
             qPrintable(_session->host().logTexts().join('\n')));
    // Typing the quantity sets the valid mark as well, and that alone is enough for the check to
    // pass.
    lines.type(0, requestQuantityColumn, "4");
    QCOMPARE(lines.text(lines.totals(), requestQuantityColumn), QString("4"));
    QVERIFY(_requestLines->validateFormRecord(nullptr));
}

// The month's check asks the fiscal months for the first of the request's
// month: March 2024 is open, March 2020 closed.
void tst_PurchaseRequests::requestInAClosedMonthIsRefused()
{
    QVERIFY(startRequest("PM-3"));
    addRequestLine("101", "Gaseosa Cola", "1", "");
    auto* date = field<QDateEdit>(_request, "xdfDate");
    // An open month comes first, to show that the request is complete and that the date alone
    // causes the refusal that follows.
    date->setDate(QDate(2024, 3, 15));
    QVERIFY(_request->validateFormRecord(nullptr));
    date->setDate(QDate(2020, 3, 10));
    _session->clearRecords();
    QVERIFY(!_session->accept(_request));
    QCOMPARE(_session->logTexts(NKComponentBase::WarningMessage), QStringList{"Fecha no autorizada"});
    // The window's own focus widget is asked because it is known even when the window is not the
    // active one on the screen. The focus goes to the field the user has to change.
    QCOMPARE(_request->window()->focusWidget(), date);
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM pchPurchaseRequest WHERE fldDocumentNumber = 'PM-3'"),
             QStringList{"0"});
}

void tst_PurchaseRequests::requestWithTwoLinesIsSavedAndAnnulled()
{
    QVERIFY(startRequest("PM-100"));
    // Today's exchange rate, chosen by the rate page.
    QTRY_COMPARE(field<DKForeignTextField>(_request, "xftExchangeRate")->currentValue(), QString("2"));
    field<QPlainTextEdit>(_request, "xtfDescription")->setPlainText("Para la feria");
    addRequestLine("101", "Gaseosa Cola", "3", "Para la tienda");
    addRequestLine("102", "Galletas", "2", "Stock | urgente");
    // On failure the whole log is printed, since the reason for a refused save is told there and
    // not in the returned value.
    QVERIFY2(_session->accept(_request), qPrintable(_session->host().logTexts().join('\n')));
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    // The SQL quotes are part of the encoded text: what is encoded is 'Para la feria' with its
    // quotes. In the comparison below, "LID - pchPurchaseRequest - 0" stands where the key of the
    // request would be, because the lines are sent before the server has given it one. Item 102
    // comes before 101, as in the grid, where the last line added is on top.
    const auto base64 = [](const char* text) { return QString::fromLatin1(QByteArray(text).toBase64()); };
    // One request: the request, then its two lines, the totals row none;
    // the descriptions travel in Base64 and keep their "|".
    QCOMPARE(lastWrite(),
             (QStringList{"Insert pchPurchaseRequest pkyPurchaseRequest,fldDocumentNumber,fldDate,codExchangeRate,"
                          "codWarehouse,codEmployee,fldUsed,codRequestAuthorization,txtDescription,"
                              + modifiers,
                          QString("NULL|'PM-100'|'%1'|'2'|'1'|'21'|0|NULL|%2|1|2|1|2|1|0")
                              .arg(today, base64("'Para la feria'")),
                          "Insert pchPurchaseRequestDetail pkyPurchaseRequestDetail,codPurchaseRequest,codItem,"
                          "txtDescription,fldQuantity,"
                              + modifiers,
                          QString("NULL|LID - pchPurchaseRequest - 0|'102'|%1|'2'|1|2|1|2|0|0")
                              .arg(base64("'Stock | urgente'")),
                          QString("NULL|LID - pchPurchaseRequest - 0|'101'|%1|'3'|1|2|1|2|0|0")
                              .arg(base64("'Para la tienda'"))}));
    // The key is given by the server and differs between runs, so it is read back by the
    // document's number. A missing record gives an empty text and the next check stops the case.
    const QString key = _session->rows("SELECT pkyPurchaseRequest FROM pchPurchaseRequest WHERE fldDocumentNumber = "
                                       "'PM-100'")
                            .value(0);
    QVERIFY(!key.isEmpty());
    QCOMPARE(_session->rows("SELECT codWarehouse || '|' || codEmployee || '|' || fldUsed || '|' || sysEnabled FROM "
                            "pchPurchaseRequest WHERE pkyPurchaseRequest = " + key),
             QStringList{"1|21|0|1"});
    // The stored description still holds its own "|", which proves that it was neither cut nor
    // split on the way. The lines now carry the real key in place of the LID text.
    QCOMPARE(_session->rows("SELECT codItem || '|' || txtDescription || '|' || fldQuantity FROM "
                            "pchPurchaseRequestDetail WHERE codPurchaseRequest = " + key + " ORDER BY codItem"),
             (QStringList{"101|Para la tienda|3", "102|Stock | urgente|2"}));

    // Read back with its total; it may still change.
    QVERIFY(NKFormTestSession::edit(_request, key));
    const Lines lines(_requestLines);
    // Two lines and the totals row, which arrive after the form has been told to edit, hence the
    // wait.
    QTRY_COMPARE(lines.count(), 3);
    QCOMPARE(lines.text(2, requestQuantityColumn), QString("5"));
    // Unused and in force, the request can still be edited; usedRequestStands shows the opposite
    // for request 16.
    QVERIFY(_request->editCondition());
    QVERIFY(field<QPushButton>(_request, "pbtAccept")->isEnabled());
    // As the user sees it read back: its number, description and lines.
    QCOMPARE(field<QLineEdit>(_request, "xrfDocumentNumber")->text(), QString("PM-100"));
    QCOMPARE(field<QPlainTextEdit>(_request, "xtfDescription")->toPlainText(), QString("Para la feria"));
    QVERIFY(ScreenshotTestSupport::save(_request, QStringLiteral("FormPurchaseRequest.png")));
    QVERIFY(ScreenshotTestSupport::save(_requestLines, QStringLiteral("FormPurchaseRequestDetail.png")));
    QStringList descriptions{lines.text(0, requestDescriptionColumn), lines.text(1, requestDescriptionColumn)};
    // Sorted before comparing, so the case does not depend on the order in which the lines are
    // read back.
    descriptions.sort();
    QCOMPARE(descriptions, (QStringList{"Para la tienda", "Stock | urgente"}));
    // It shows the rates it was saved with; a new date chooses that day's.
    auto* rate = field<DKForeignTextField>(_request, "xftExchangeRate");
    QCOMPARE(rate->currentValue(), QString("2"));
    auto* date = field<QDateEdit>(_request, "xdfDate");
    // The rate follows the date through the server, so both changes wait for it: "1" for 2 March
    // 2020 and "2" for today. The date is put back so that the request is left as it was.
    date->setDate(QDate(2020, 3, 2));
    QTRY_COMPARE(rate->currentValue(), QString("1"));
    date->setDate(QDate::currentDate());
    QTRY_COMPARE(rate->currentValue(), QString("2"));

    // Annulled by the user: it and its lines are no longer in force, and no
    // authorization will take them.
    _session->clearRecords();
    QVERIFY(_session->pressAnnulAgreeing(_request));
    QTRY_COMPARE(_session->rows("SELECT sysEnabled FROM pchPurchaseRequest WHERE pkyPurchaseRequest = " + key),
                 QStringList{"0"});
    // DISTINCT gives one row if the lines agree, so a single "0" means that both were annulled
    // with their request.
    QCOMPARE(_session->rows("SELECT DISTINCT sysEnabled FROM pchPurchaseRequestDetail WHERE codPurchaseRequest = "
                            + key),
             QStringList{"0"});
    // An annulled request is not enabled again.
    QVERIFY(!_request->enableDisableValidation(true, false));
}

void tst_PurchaseRequests::usedRequestStands()
{
    // Request 16 was taken by authorization 30.
    QVERIFY(NKFormTestSession::edit(_request, "16"));
    // One line and the totals row.
    QTRY_COMPARE(Lines(_requestLines).count(), 2);
    QVERIFY(!_request->editCondition());
    QVERIFY(!field<QPushButton>(_request, "pbtAccept")->isEnabled());
    // A used request is closed at each of its entries: Accept, editing in the grid and the button
    // for new lines.
    QCOMPARE(_requestLines->findChild<DKDetailView*>()->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(!field<QWidget>(_requestLines, "tbtAdd")->isEnabled());
    _session->clearRecords();
    // The refusal comes from the form itself: the warning is logged and no RuradaDBChangeModifiers
    // request leaves the till.
    QVERIFY(!_session->pressAnnulAgreeing(_request));
    QCOMPARE(_session->logTexts(NKComponentBase::WarningMessage),
             QStringList{QString::fromUtf8("El requerimiento ya fue usado por alguna autorización de pedido")});
    QVERIFY(_session->takeSentRequests().filter("RuradaDBChangeModifiers").isEmpty());
    QCOMPARE(_session->rows("SELECT sysEnabled || '|' || fldUsed FROM pchPurchaseRequest WHERE pkyPurchaseRequest = 16"),
             QStringList{"1|1"});
}

// ---- A new authorization ------------------------------------------------------------------

// Requests 12 (cola and biscuits) and 15 (cola) wait; 16 is used, 17
// annulled and 18 not authorized. The answer lists them by request and,
// within one, by item name descending; each line goes first.
void tst_PurchaseRequests::newAuthorizationTakesThePendingLines()
{
    QVERIFY(startAuthorization());
    // Two queries run for a new authorization, one for the lines and one for the keys of their
    // requests. This picks the second, whose keys are later marked as used.
    const QString keysQuery = _session->takeSentRequests().filter("SELGetRequestsKeys").value(0);
    // Each condition keeps one request of the test records out: fldUsed leaves out 16, sysEnabled
    // 17 and sysAuthorized 18. The join with the lines gives a request once for each of its lines.
    QVERIFY2(keysQuery.contains("<Where>codPurchaseRequest = pkyPurchaseRequest AND fldUsed = 0 AND "
                                "pchPurchaseRequest.sysEnabled = 1 AND pchPurchaseRequest.sysAuthorized = 1</Where>"),
             qPrintable(keysQuery));
    const Lines lines(_authorizationLines);
    QCOMPARE(lines.count(), 4);
    // The server lists request 12 with cola before biscuits and then request 15. As each line goes
    // in at the top, the grid shows them the other way round. The reference joins the request's
    // number, warehouse and description with " - ".
    const QList<QStringList> expected{{"101", "Gaseosa Cola", "PM-15 - Repuestos - Reposición", "2"},
                                      {"102", "Galletas", "PM-12 - Central - Stock | urgente", "2"},
                                      {"101", "Gaseosa Cola", "PM-12 - Central - Para la tienda", "3"}};
    for (int row = 0; row < expected.size(); ++row) {
        const QStringList& line = expected.at(row);
        QCOMPARE(lines.cell(row, itemColumn), line.at(0));
        QCOMPARE(lines.text(row, itemColumn), line.at(1));
        QCOMPARE(lines.text(row, referenceColumn), QString::fromUtf8(line.at(2).toUtf8()));
        QCOMPARE(lines.cell(row, requestedColumn), line.at(3));
        QCOMPARE(lines.cell(row, stockColumn), QString("0"));
        // The quantity to buy starts as the quantity requested and the warehouse's share as 0.
        QCOMPARE(lines.cell(row, buyingColumn), line.at(3));
        QCOMPARE(lines.cell(row, itemColumn, NKItemRoles::ValidRole), QString("1"));
        // The item and the quantity requested are the request's.
        for (int locked : {itemColumn, requestedColumn, costColumn, usedColumn, 11})
            QVERIFY2(!lines.item(row, locked)->isEditable(), qPrintable(QString("%1,%2").arg(row).arg(locked)));
        for (int open : {stockColumn, buyingColumn, priceColumn, sellerColumn})
            QVERIFY(lines.item(row, open)->isEditable());
    }
    QCOMPARE(lines.text(3, itemColumn), QString("TOTAL :"));
    // 2 + 2 + 3 = 7, and the same for the quantity to buy.
    QCOMPARE(lines.text(3, requestedColumn), QString("7"));
    QCOMPARE(lines.text(3, stockColumn), QString("0"));
    QCOMPARE(lines.text(3, buyingColumn), QString("7"));
    // The two lines of request 12 give its key once.
    QCOMPARE(_authorizationLines->processRequestExec("RequestKeys", {}).toStringList(), (QStringList{"12", "15"}));
    QVERIFY(!field<QCheckBox>(_authorization, "xbfClosed")->isChecked());
    // "Used" tells whether an order has used one of the lines, which cannot be so for a new
    // authorization.
    QCOMPARE(_authorizationLines->processRequestExec("Used", {}), QVariant(false));
    // The lines' tab is in front, the consolidated view beside it.
    QCOMPARE(authorizationTabs()->currentIndex(), 0);
    QVERIFY(consolidatedView());
    QCOMPARE(authorizationTabs()->tabText(authorizationTabs()->indexOf(consolidatedView())),
             QString("Detalle Consolidado"));
}

// What the server answers is read as it is: a description holding "|"
// stays whole, a short row is left out and told, a failed query is told.
void tst_PurchaseRequests::pendingLineAnswers()
{
    const Lines lines(_authorizationLines);
    // Needs the authorization that the case before left open: three lines and the totals row.
    QCOMPARE(lines.count(), 4);
    // The answer is handed to the form directly, so rows that the test server would not send can
    // be tried. The fields are item, name, quantity, number, warehouse and description. The first
    // row has five and is dropped; the second has eight pieces, of which the last three belong
    // together as the description "a|b|c". The final 1 reports a query that succeeded.
    QVERIFY(QMetaObject::invokeMethod(_authorizationLines, "processCustomAnswer", Q_ARG(QString, "SELGetRequests"),
                                      Q_ARG(int, 0),
                                      Q_ARG(QStringList, (QStringList{"102|Galletas|2|PM-40|Central",
                                                                      "101|Gaseosa Cola|4|PM-41|Central|a|b|c"})),
                                      Q_ARG(int, 1)));
    QCOMPARE(lines.count(), 5);
    QCOMPARE(lines.text(0, referenceColumn), QString("PM-41 - Central - a|b|c"));
    // 7 + 4 = 11: the complete row counts, the dropped one does not.
    QCOMPARE(lines.text(lines.totals(), requestedColumn), QString("11"));
    QCOMPARE(_session->logTexts(NKComponentBase::FaultMessage),
             QStringList{QString::fromUtf8("Una línea de pedido pendiente llegó incompleta y no se cargó: "
                                           "102|Galletas|2|PM-40|Central")});
    // A failed query is told as such and changes nothing.
    _session->clearRecords();
    // The final 0 reports a query that failed. The lines already loaded stay as they are.
    QVERIFY(QMetaObject::invokeMethod(_authorizationLines, "processCustomAnswer", Q_ARG(QString, "SELGetRequests"),
                                      Q_ARG(int, 0), Q_ARG(QStringList, QStringList()), Q_ARG(int, 0)));
    QCOMPARE(_session->logTexts(NKComponentBase::FaultMessage),
             QStringList{"Error en query FormRequestAuthorizationDetail::SELGetRequests"});
    QCOMPARE(lines.count(), 5);
    // Without the keys of their requests the lines are not saved: the
    // requests would stay pending.
    _session->clearRecords();
    // A failed keys query empties the known keys, although the lines stay on the screen. That
    // combination is what the check below has to refuse.
    QVERIFY(QMetaObject::invokeMethod(_authorizationLines, "processCustomAnswer",
                                      Q_ARG(QString, "SELGetRequestsKeys"), Q_ARG(int, 0),
                                      Q_ARG(QStringList, QStringList()), Q_ARG(int, 0)));
    QCOMPARE(_session->logTexts(NKComponentBase::FaultMessage),
             QStringList{"Error en query FormRequestAuthorizationDetail::SELGetRequestsKeys"});
    QCOMPARE(_authorizationLines->processRequestExec("RequestKeys", {}).toStringList(), QStringList());
    QVERIFY(!_authorizationLines->validateFormRecord(nullptr));
    QCOMPARE(_session->logTexts(NKComponentBase::WarningMessage),
             QStringList{QString::fromUtf8("No se conocen los pedidos de las líneas cargadas: no se pueden marcar "
                                           "como usados. Vuelva a crear la autorización.")});
    // The lines as the server gave them for the checks that follow.
    QVERIFY(startAuthorization());
    // Back to three lines and the totals row, without the added PM-41, and with the request keys
    // known again.
    QCOMPARE(lines.count(), 4);
}

void tst_PurchaseRequests::lineFigures()
{
    const Lines lines(_authorizationLines);
    // No line is added or removed in this case, so the index can be kept.
    const int totals = lines.totals();
    lines.type(0, priceColumn, "10");
    // Quantity to buy times price: 2 x 10 = 20. The third line has no price yet and adds nothing
    // to the total.
    QCOMPARE(lines.cell(0, costColumn), QString("20"));
    QCOMPARE(lines.text(totals, costColumn), QString("20"));
    lines.type(1, priceColumn, "4.5");
    QCOMPARE(lines.cell(1, costColumn), QString("9"));
    QCOMPARE(lines.text(totals, costColumn), QString("29"));
    // The totals row adds up the prices as well: 10 + 4.5 = 14.5.
    QCOMPARE(lines.text(totals, priceColumn), QString("14.5"));
    // A new quantity to buy gives the line's cost and the totals.
    lines.type(1, buyingColumn, "1");
    QCOMPARE(lines.cell(1, costColumn), QString("4.5"));
    // 2 + 1 + 3 = 6 to buy, and the costs are 20 + 4.5 = 24.5.
    QCOMPARE(lines.text(totals, buyingColumn), QString("6"));
    QCOMPARE(lines.text(totals, costColumn), QString("24.5"));
    // What is given from the warehouse and what was requested only add up.
    lines.type(1, stockColumn, "1");
    QCOMPARE(lines.text(totals, stockColumn), QString("1"));
    QCOMPARE(lines.text(totals, costColumn), QString("24.5"));
    // Puts the quantities back to those requested, as the next cases share these lines.
    lines.type(1, buyingColumn, "2");
    lines.type(1, stockColumn, "0");
    QCOMPARE(lines.text(totals, costColumn), QString("29"));
}

void tst_PurchaseRequests::authorizationChecks_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    // The column where the cursor must land on the second line; -1 marks the rows that must pass
    // without a message.
    QTest::addColumn<int>("currentColumn");
    const QString noSupplier = QString::fromUtf8("No es posible completar la autorización sin la información de "
                                                 "proveedores");
    const QString negative = "No es posible grabar cantidades negativas en el detalle";
    QTest::newRow("to buy without supplier") << true << "buying" << "1" << noSupplier << sellerColumn;
    // Buying nothing needs no supplier, even when the authorization is accepted.
    QTest::newRow("nothing to buy without supplier") << true << "buying" << "0" << QString() << -1;
    // A price of 0 may be saved while the authorization is not accepted; the next row shows that
    // acceptance forbids it.
    QTest::newRow("price 0, not accepted") << false << "price" << "0" << QString() << -1;
    QTest::newRow("price 0, accepted") << true << "price" << "0" << "No es posible grabar con precios nulos"
                                       << priceColumn;
    // Negative quantities are refused whether accepted or not. Here the box is left unchecked, so
    // the missing supplier is not asked for and this message is the one that shows.
    QTest::newRow("negative to buy") << false << "buying" << "-1" << negative << buyingColumn;
    QTest::newRow("negative from the warehouse") << false << "stock" << "-2" << negative << stockColumn;
}

// The checks of the lines' second line (the other lines are complete): the
// authorization asks "AllSellersIntroduced" once accepted, then the lines
// check their figures.
void tst_PurchaseRequests::authorizationChecks()
{
    QFETCH(bool, accepted);
    QFETCH(QString, column);
    QFETCH(QString, value);
    QFETCH(QString, message);
    QFETCH(int, currentColumn);
    const Lines lines(_authorizationLines);
    // The grid is shared by the data rows, so the three lines are made complete again before one
    // value is spoiled. Otherwise the value of the row before would still be there.
    for (int row : {0, 1, 2}) {
        lines.type(row, priceColumn, "10");
        lines.type(row, buyingColumn, lines.cell(row, requestedColumn));
        lines.type(row, stockColumn, "0");
        lines.type(row, sellerColumn, supplierKey);
    }
    const int columnIndex = column == "buying" ? buyingColumn : column == "price" ? priceColumn : stockColumn;
    lines.type(1, columnIndex, value);
    // The supplier is emptied for the "buying" rows. type() marks the empty cell as valid, so the
    // refusal comes from the supplier check and not from the general check for cells that are not
    // valid.
    if (column == "buying")
        lines.type(1, sellerColumn, QString());
    field<QCheckBox>(_authorization, "xbfClosed")->setChecked(accepted);
    _session->clearRecords();
    // The authorization is asked first, and if it refuses, the lines are not asked. Each data row
    // therefore logs at most the message of the first check that fails.
    const bool passes = _authorization->validateFormRecord(nullptr) && _authorizationLines->validateFormRecord(nullptr);
    QCOMPARE(passes, message.isEmpty());
    QCOMPARE(_session->logTexts(NKComponentBase::WarningMessage),
             message.isEmpty() ? QStringList() : QStringList{message});
    if (currentColumn >= 0) {
        QCOMPARE(lines.current().row(), 1);
        QCOMPARE(lines.current().column(), currentColumn);
        // Accept sends nothing then.
        const QString before = _session->rows("SELECT COUNT(*) FROM pchRequestAuthorization").value(0);
        QVERIFY(!_session->accept(_authorization));
        // The count before and after is compared instead of a fixed number, because the test
        // records already hold authorizations.
        QCOMPARE(_session->rows("SELECT COUNT(*) FROM pchRequestAuthorization").value(0), before);
        QVERIFY(field<QPushButton>(_authorization, "pbtAccept")->isEnabled());
    }
    // The following cases take over this authorization and expect it not accepted.
    field<QCheckBox>(_authorization, "xbfClosed")->setChecked(false);
}

// Three lines: cola 2 (request 15) and 3 (request 12) at 10, biscuits 2
// at 4.
void tst_PurchaseRequests::consolidatedViewOfTheNewAuthorization()
{
    const Lines lines(_authorizationLines);
    for (int row : {0, 1, 2}) {
        lines.type(row, buyingColumn, lines.cell(row, requestedColumn));
        lines.type(row, priceColumn, lines.cell(row, itemColumn) == "101" ? "10" : "4");
    }
    QTabWidget* tabs = authorizationTabs();
    // The model is filled when its tab is opened, not while the lines change, so it is still empty
    // here.
    QCOMPARE(consolidatedRows(), QStringList());
    // Opening the tab adds the lines up by item. Cola has 2 + 3 = 5 requested and to buy and costs
    // 20 + 30 = 50; biscuits have 2 and cost 8; together 7, 7 and 58.
    tabs->setCurrentWidget(consolidatedView());
    // One row per item, in the order of its first line.
    QCOMPARE(consolidatedRows(), (QStringList{"Gaseosa Cola|5|5|50", "Galletas|2|2|8", "TOTALES |7|7|58"}));
    // Back on the lines, a change shows once the view is opened again.
    tabs->setCurrentIndex(0);
    // Row 2 is the cola of request 12. Buying 1 of its 3 leaves 2 + 1 = 3 to buy at a cost of 30,
    // while the 5 requested stay.
    lines.type(2, buyingColumn, "1");
    QCOMPARE(consolidatedRows(), (QStringList{"Gaseosa Cola|5|5|50", "Galletas|2|2|8", "TOTALES |7|7|58"}));
    tabs->setCurrentWidget(consolidatedView());
    QCOMPARE(consolidatedRows(), (QStringList{"Gaseosa Cola|5|3|30", "Galletas|2|2|8", "TOTALES |7|5|38"}));
    const QAbstractItemModel* model = consolidatedView()->model();
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QString("Cantidad Solicitada"));
    QCOMPARE(model->headerData(3, Qt::Horizontal).toString(), QString("Costo Total"));
    QVERIFY(model->index(0, 0).data(Qt::FontRole).value<QFont>().italic());
    // Row 2 is the totals row here, as the two items fill rows 0 and 1.
    QCOMPARE(model->index(2, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(143, 13, 6));
    QVERIFY(model->index(2, 3).data(Qt::FontRole).value<QFont>().bold());
    QCOMPARE(consolidatedView()->editTriggers(), QAbstractItemView::NoEditTriggers);
    tabs->setCurrentIndex(0);
    // Gives the third line its requested quantity back for the cases that follow.
    lines.type(2, buyingColumn, "3");
}

// The new authorization of the three pending lines as the user sees it,
// each line with its quantities, price and supplier, then its consolidated
// view.
void tst_PurchaseRequests::pictures()
{
    QVERIFY(pendingLinesShown());
    QVERIFY(fillAuthorization("AP-100"));
    const Lines lines(_authorizationLines);
    // fillAuthorization types the bare key, which the cell would show as "7". This puts the
    // supplier's name in front of the key for the picture; the cell is named as "row,column", for
    // instance "0,9".
    for (int row : {0, 1, 2})
        _authorizationLines->setForeignKey("1", "Importadora Andina", QString("%1,%2").arg(row).arg(sellerColumn),
                                           supplierKey, "Label", "");
    field<QPlainTextEdit>(_authorization, "xtfDescription")->setPlainText("Compras de marzo");
    _authorization->resize(1000, 520);
    QVERIFY(ScreenshotTestSupport::save(_authorization, QStringLiteral("FormRequestAuthorization.png")));
    // The picture itself is not compared, so its content is checked as text here.
    QStringList shown;
    for (int row = 0; row < lines.count(); ++row) {
        QStringList cells;
        for (int column : {itemColumn, referenceColumn, requestedColumn, stockColumn, buyingColumn, priceColumn,
                           costColumn, sellerColumn})
            cells << lines.text(row, column);
        shown << cells.join('|');
    }
    // In the totals row 24 is the sum of the prices 10, 4 and 10, and 58 the sum of the costs.
    // Reference and supplier have no total and stay empty.
    QCOMPARE(shown, (QStringList{QString::fromUtf8("Gaseosa Cola|PM-15 - Repuestos - Reposición|2|0|2|10|20|"
                                                   "Importadora Andina"),
                                 "Galletas|PM-12 - Central - Stock | urgente|2|0|2|4|8|Importadora Andina",
                                 "Gaseosa Cola|PM-12 - Central - Para la tienda|3|0|3|10|30|Importadora Andina",
                                 "TOTAL :||7|0|7|24|58|"}));
    authorizationTabs()->setCurrentWidget(consolidatedView());
    QVERIFY(ScreenshotTestSupport::save(_authorization, QStringLiteral("FormRequestAuthorization-consolidated.png")));
    QCOMPARE(consolidatedRows(), (QStringList{"Gaseosa Cola|5|5|50", "Galletas|2|2|8", "TOTALES |7|7|58"}));
    // Returns to the lines and leaves the authorization unsaved; refusedSaveIsAcceptedAgain goes
    // on with it.
    authorizationTabs()->setCurrentIndex(0);
}

void tst_PurchaseRequests::refusedSaveIsAcceptedAgain()
{
    QVERIFY(pendingLinesShown());
    const Lines lines(_authorizationLines);
    QCOMPARE(lines.totals(), 3);
    // Types the figures again even if pictures did so before, so the case gives the same result
    // when it runs alone.
    QVERIFY(fillAuthorization("AP-100"));
    field<QPlainTextEdit>(_authorization, "xtfDescription")->setPlainText("Compras de marzo");
    const QString stored = "SELECT COUNT(*) FROM pchRequestAuthorization WHERE fldDocumentNumber = 'AP-100'";

    // The server refuses the authorization's lines once: nothing lands, the
    // requests stay pending, what the user typed stays.
    _session->rows("CREATE TRIGGER refuseAuthorizationLine BEFORE INSERT ON pchRequestAuthorizationDetail "
                   "BEGIN SELECT RAISE(ABORT, 'Detalle bloqueado'); END");
    // True means that the form's own checks passed and the save went out. What the server made of
    // it is seen in the error log and in the count of stored rows.
    QVERIFY(_session->accept(_authorization));
    QVERIFY2(_session->logTexts(NKComponentBase::ErrorMessage).filter("Detalle bloqueado").size() == 1,
             qPrintable(_session->host().logTexts().join('\n')));
    // The trigger stops the lines and not the authorization, yet the authorization is missing too:
    // the save lands whole or not at all.
    QCOMPARE(_session->rows(stored), QStringList{"0"});
    QCOMPARE(_session->rows(pendingRequests), (QStringList{"12|0|", "15|0|", "16|1|30"}));
    QCOMPARE(lines.count(), 4);
    // The keys must outlast the refusal, because the second Accept marks the requests with them.
    QCOMPARE(_authorizationLines->processRequestExec("RequestKeys", {}).toStringList(), (QStringList{"12", "15"}));
    QCOMPARE(field<QLineEdit>(_authorization, "xrfDocumentNumber")->text(), QString("AP-100"));
    // Has to go before the second attempt, which would be refused in the same way.
    _session->rows("DROP TRIGGER refuseAuthorizationLine");

    // Accepted again: one request with the authorization, the marking of
    // its requests and its three lines, each once.
    _session->clearRecords();
    QVERIFY2(_session->accept(_authorization), qPrintable(_session->host().logTexts().join('\n')));
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    // Encodes the text with its SQL quotes, as for the request's descriptions.
    const auto reference = [](const char* text) { return QString::fromLatin1(QByteArray(text).toBase64()); };
    const QString lineFields = "Insert pchRequestAuthorizationDetail pkyRequestAuthorizationDetail,"
                               "codRequestAuthorization,codItem,txtReference,fldRequestedQuantity,fldStockQuantity,"
                               "fldBuyingQuantity,fldPrice,fldCost,codSeller,fldUsed,codPurchaseOrder,"
        + modifiers;
    // The order matters: the authorization comes first, as the marking and the lines refer to its
    // coming key by the LID text. The Update has three fields: its condition picks requests 12 and
    // 15, then 1 sets fldUsed and the LID text fills codRequestAuthorization. The 0 stands in the
    // place of pkyPurchaseRequest. The lines follow in grid order, each with fldUsed 0 and no
    // purchase order.
    QCOMPARE(lastWrite(),
             (QStringList{"Insert pchRequestAuthorization pkyRequestAuthorization,fldDocumentNumber,fldDate,"
                          "codExchangeRate,fldAccepted,txtDescription,"
                              + modifiers,
                          QString("NULL|'AP-100'|'%1'|'2'|1|%2|1|2|1|2|1|0").arg(today, reference("'Compras de marzo'")),
                          "Update pchPurchaseRequest pkyPurchaseRequest,fldUsed,codRequestAuthorization WHERE "
                          "pkyPurchaseRequest IN (12,15)",
                          "0|1|LID - pchRequestAuthorization - 0",
                          lineFields,
                          QString("NULL|LID - pchRequestAuthorization - 0|'101'|%1|'2'|'0'|'2'|'10'|'20'|'7'|0|NULL|"
                                  "1|2|1|2|0|0")
                              .arg(reference("'PM-15 - Repuestos - Reposición'")),
                          QString("NULL|LID - pchRequestAuthorization - 0|'102'|%1|'2'|'0'|'2'|'4'|'8'|'7'|0|NULL|"
                                  "1|2|1|2|0|0")
                              .arg(reference("'PM-12 - Central - Stock | urgente'")),
                          QString("NULL|LID - pchRequestAuthorization - 0|'101'|%1|'3'|'0'|'3'|'10'|'30'|'7'|0|NULL|"
                                  "1|2|1|2|0|0")
                              .arg(reference("'PM-12 - Central - Para la tienda'"))}));
    QCOMPARE(_session->rows(stored), QStringList{"1"});
    // Remembered for the cases that follow and the sign for authorizationSavedBefore that nothing
    // has to be saved again.
    _savedAuthorization =
        _session->rows("SELECT pkyRequestAuthorization FROM pchRequestAuthorization WHERE fldDocumentNumber = 'AP-100'")
            .value(0);
    QCOMPARE(_session->rows("SELECT fldAccepted || '|' || codExchangeRate FROM pchRequestAuthorization WHERE "
                            "pkyRequestAuthorization = " + _savedAuthorization),
             QStringList{"1|2"});
    // %g writes the cost without trailing decimals, so 30.0 reads as 30. Ordering by the reference
    // puts the two lines of PM-12 before the one of PM-15.
    QCOMPARE(_session->rows("SELECT codItem || '|' || txtReference || '|' || fldBuyingQuantity || '|' || "
                            "printf('%g', fldCost) || '|' || codSeller FROM pchRequestAuthorizationDetail WHERE "
                            "codRequestAuthorization = " + _savedAuthorization + " ORDER BY txtReference"),
             (QStringList{"101|PM-12 - Central - Para la tienda|3|30|7",
                          "102|PM-12 - Central - Stock | urgente|2|8|7",
                          QString::fromUtf8("101|PM-15 - Repuestos - Reposición|2|20|7")}));
    // The requests it took are used and point at it; the others stand.
    QCOMPARE(_session->rows(pendingRequests),
             (QStringList{"12|1|" + _savedAuthorization, "15|1|" + _savedAuthorization, "16|1|30"}));
    // The annulled and the unauthorized request took no part, so the marking must not reach them.
    QCOMPARE(_session->rows("SELECT fldUsed FROM pchPurchaseRequest WHERE pkyPurchaseRequest IN (17, 18)"),
             (QStringList{"0", "0"}));
    QTRY_VERIFY(field<QPushButton>(_authorization, "pbtAccept")->isEnabled());
}

void tst_PurchaseRequests::withoutPendingLines()
{
    authorizationSavedBefore();
    // Without a stored AP-100 the rest would fail for a reason that is not its own, so the case
    // ends at the first failure.
    if (QTest::currentTestFailed())
        return;
    QVERIFY(startAuthorization());
    const Lines lines(_authorizationLines);
    // AP-100 holds requests 12 and 15 and none other qualifies, so the totals row stands alone.
    QCOMPARE(lines.count(), 1);
    QCOMPARE(lines.text(0, itemColumn), QString("TOTAL :"));
    QCOMPARE(_session->logTexts(NKComponentBase::WarningMessage),
             QStringList{QString::fromUtf8("No existe ningún requerimiento pendiente.")});
    QCOMPARE(_authorizationLines->processRequestExec("RequestKeys", {}).toStringList(), QStringList());
    authorizationTabs()->setCurrentWidget(consolidatedView());
    // The view works without lines too and shows its totals as zeros.
    QCOMPARE(consolidatedRows(), QStringList{"TOTALES |0|0|0"});
    authorizationTabs()->setCurrentIndex(0);
    // Nothing to authorize: Accept is refused by the lines.
    field<QLineEdit>(_authorization, "xrfDocumentNumber")->setText("AP-101");
    QVERIFY(chooseKey(_authorization, "xftContext", "1"));
    _session->clearRecords();
    QVERIFY(!_session->accept(_authorization));
    QCOMPARE(_session->logTexts(NKComponentBase::WarningMessage),
             QStringList{"No es posible grabar. El detalle no posee ninguna fila"});
}

// The annul command asks the user's rights again, whatever its button
// showed.
void tst_PurchaseRequests::annulmentNeedsTheRight()
{
    authorizationSavedBefore();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(NKFormTestSession::edit(_authorization, _savedAuthorization));
    QTRY_COMPARE(Lines(_authorizationLines).count(), 4);
    QStringList withoutAnnul = NKTestMainWindow::fullAccess();
    // Entry 6 of the access list, counted from 0, is the one that this case takes away to forbid
    // annulling.
    withoutAnnul[6] = "0";
    _session->host().setAccessList("FormRequestAuthorization", withoutAnnul);
    _session->clearRecords();
    // Called directly, past the button, which was prepared while the user still had the right. The
    // refusal therefore has to come from the command itself.
    QMetaObject::invokeMethod(_authorization, "functionDisable", Q_ARG(bool, true));
    // The full rights come back before the checks: a failed check returns at once and would
    // otherwise leave the later cases without them.
    _session->host().setAccessList("FormRequestAuthorization", NKTestMainWindow::fullAccess());
    QVERIFY(_session->takeSentRequests().filter("RuradaDBChangeModifiers").isEmpty());
    QCOMPARE(_session->rows("SELECT sysEnabled FROM pchRequestAuthorization WHERE pkyRequestAuthorization = "
                            + _savedAuthorization),
             QStringList{"1"});
}

void tst_PurchaseRequests::annulmentReleasesTheRequests()
{
    authorizationSavedBefore();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(NKFormTestSession::edit(_authorization, _savedAuthorization));
    QTRY_COMPARE(Lines(_authorizationLines).count(), 4);
    // An accepted authorization no longer changes.
    QVERIFY(!_authorization->editCondition());
    QVERIFY(!field<QPushButton>(_authorization, "pbtAccept")->isEnabled());
    _session->clearRecords();
    QVERIFY(_session->pressAnnulAgreeing(_authorization));
    QTRY_COMPARE(_session->rows("SELECT sysEnabled FROM pchRequestAuthorization WHERE pkyRequestAuthorization = "
                                + _savedAuthorization),
                 QStringList{"0"});
    // The release travels in the annulment's request.
    const QString annulment = _session->takeSentRequests().filter("RuradaDBChangeModifiers").value(0);
    // The requests are found by their link to the authorization and not by a list of keys, so the
    // release does not depend on what the till has loaded. The values set fldUsed to 0 and the
    // link to NULL, and both go in the one request that annuls.
    QVERIFY2(annulment.contains(QString("<Where>codRequestAuthorization = %1</Where>").arg(_savedAuthorization)),
             qPrintable(annulment));
    QVERIFY2(annulment.contains("<Fields>pkyPurchaseRequest,fldUsed,codRequestAuthorization</Fields>")
                 && annulment.contains("<Values>0|0|NULL</Values>"),
             qPrintable(annulment));
    // Exactly the state before AP-100: 12 and 15 wait again, and 16 keeps its own authorization.
    QCOMPARE(_session->rows(pendingRequests), (QStringList{"12|0|", "15|0|", "16|1|30"}));
    QCOMPARE(_session->rows("SELECT DISTINCT sysEnabled FROM pchRequestAuthorizationDetail WHERE "
                            "codRequestAuthorization = " + _savedAuthorization),
             QStringList{"0"});
    // Nor is it enabled again.
    QVERIFY(!_authorization->enableDisableValidation(true, false));
}

// Authorization 32 of the test records: two cola lines, 3 and 2 at 10.
void tst_PurchaseRequests::editedAuthorizationMarksNothing()
{
    QVERIFY(NKFormTestSession::edit(_authorization, "32"));
    QTRY_COMPARE(Lines(_authorizationLines).count(), 3);
    // Can be edited, unlike AP-100 and authorization 30, which were accepted.
    QVERIFY(_authorization->editCondition());
    field<QPlainTextEdit>(_authorization, "xtfDescription")->setPlainText("Revisada");
    _session->clearRecords();
    QVERIFY2(_session->accept(_authorization), qPrintable(_session->host().logTexts().join('\n')));
    const QStringList written = lastWrite();
    // An empty outline would also contain no marking, so it is first checked that something was
    // written. Marking belongs to the save of a new authorization; repeating it here could take
    // requests this authorization has nothing to do with.
    QVERIFY2(!written.isEmpty() && written.filter("pchPurchaseRequest").isEmpty(), qPrintable(written.join('\n')));
    QTRY_COMPARE(_session->rows("SELECT txtDescription FROM pchRequestAuthorization WHERE pkyRequestAuthorization = 32"),
                 QStringList{"Revisada"});
    QCOMPARE(_session->rows(pendingRequests), (QStringList{"12|0|", "15|0|", "16|1|30"}));
}

void tst_PurchaseRequests::consolidatedViewOfAStoredAuthorization()
{
    QVERIFY(NKFormTestSession::edit(_authorization, "32"));
    QTRY_COMPARE(Lines(_authorizationLines).count(), 3);
    // Row 2 is the totals row: 3 x 10 + 2 x 10 = 50.
    QCOMPARE(Lines(_authorizationLines).text(2, costColumn), QString("50"));
    authorizationTabs()->setCurrentWidget(consolidatedView());
    // Both lines are cola and become one row, so the item's figures equal the totals. Here they
    // come from stored lines instead of pending ones.
    QCOMPARE(consolidatedRows(), (QStringList{"Gaseosa Cola|5|5|50", "TOTALES |5|5|50"}));
    authorizationTabs()->setCurrentIndex(0);
}

void tst_PurchaseRequests::usedAuthorizationStands()
{
    // Authorization 31, not accepted, has a line an order used: that line is
    // locked, and neither a save nor an annulment goes.
    QVERIFY(NKFormTestSession::edit(_authorization, "31"));
    const Lines lines(_authorizationLines);
    QTRY_COMPARE(lines.count(), 3);
    // The order in which the two lines are read is not fixed, so the used one is found by its
    // mark, and 1 - used is the other.
    const int used = lines.cell(0, usedColumn) == "1" ? 0 : 1;
    for (int column = 0; column < 12; ++column)
        QVERIFY2(!lines.item(used, column)->isEditable(), qPrintable(QString::number(column)));
    // The lock belongs to the line and not to the grid: the unused line can still be edited,
    // except for its cost, which is worked out.
    QVERIFY(lines.item(1 - used, priceColumn)->isEditable());
    QVERIFY(!lines.item(1 - used, costColumn)->isEditable());
    // One used line is enough for the answer to be true, and with it the whole authorization is
    // refused.
    QCOMPARE(_authorizationLines->processRequestExec("Used", {}), QVariant(true));
    const QString message = QString::fromUtf8("La autorización ya fue usada por alguna compra");
    field<QPlainTextEdit>(_authorization, "xtfDescription")->setPlainText("Cambio");
    _session->clearRecords();
    QVERIFY(!_session->accept(_authorization));
    QCOMPARE(_session->logTexts(NKComponentBase::WarningMessage), QStringList{message});
    // Cleared between the two attempts because both give the same message; otherwise the second
    // comparison would find it twice.
    _session->clearRecords();
    QVERIFY(!_session->pressAnnulAgreeing(_authorization));
    QCOMPARE(_session->logTexts(NKComponentBase::WarningMessage), QStringList{message});
    QVERIFY(_session->takeSentRequests().filter("RuradaDBChangeModifiers").isEmpty());
    // Authorization 30 was accepted; an order used its line.
    QVERIFY(NKFormTestSession::edit(_authorization, "30"));
    // The same wrapper now reads authorization 30, with one line and its totals row, since it
    // looks at the form afresh at each call.
    QTRY_COMPARE(lines.count(), 2);
    QVERIFY(!_authorization->editCondition());
    _session->clearRecords();
    QVERIFY(!_session->pressAnnulAgreeing(_authorization));
    QCOMPARE(_session->logTexts(NKComponentBase::WarningMessage), QStringList{message});
    QCOMPARE(_session->rows("SELECT sysEnabled FROM pchRequestAuthorization WHERE pkyRequestAuthorization IN (30, 31)"),
             (QStringList{"1", "1"}));
    QCOMPARE(_session->rows(pendingRequests), (QStringList{"12|0|", "15|0|", "16|1|30"}));
}

// Two tills authorize the pending requests 12 and 15: the other one first.
// This one's save is refused whole by the server; the requests stay with
// the other's authorization, and this till keeps what its user typed.
void tst_PurchaseRequests::requestsTakenByAnotherTillAreRefused()
{
    QVERIFY(startAuthorization());
    // This till has loaded its keys before the other one starts. Its view is out of date from the
    // next step on, and it is not told.
    QCOMPARE(_authorizationLines->processRequestExec("RequestKeys", {}).toStringList(), (QStringList{"12", "15"}));
    QVERIFY(fillAuthorization("AP-200"));
    // Placed between filling and accepting, so the other save lands in the middle of this one's
    // work. If the helper fails, there is no race to check and the case ends.
    QVERIFY(NKOtherTill::run(*_session, "authorize AP-201"));
    const QString other =
        _session->rows("SELECT pkyRequestAuthorization FROM pchRequestAuthorization WHERE fldDocumentNumber = 'AP-201'")
            .value(0);
    QCOMPARE(_session->rows(pendingRequests), (QStringList{"12|1|" + other, "15|1|" + other, "16|1|30"}));

    _session->clearRecords();
    // The form's own checks pass, as this till still believes the requests to be pending. The
    // conflict can be seen by the server alone, whose refusal is then read from the log.
    QVERIFY(_session->accept(_authorization));
    QVERIFY2(_session->host().logTexts().join('\n').contains(
                 QString::fromUtf8("el pedido de materiales ya fue tomado por otra autorización")),
             qPrintable(_session->host().logTexts().join('\n')));
    QCOMPARE(_session->rows("SELECT COUNT(*) FROM pchRequestAuthorization WHERE fldDocumentNumber = 'AP-200'"),
             QStringList{"0"});
    // Unchanged since the other till's save: the refused one neither took the requests over nor
    // released them.
    QCOMPARE(_session->rows(pendingRequests), (QStringList{"12|1|" + other, "15|1|" + other, "16|1|30"}));
    // The user can go on from here: Accept returns, and the number and the three lines are still
    // there.
    QTRY_VERIFY(field<QPushButton>(_authorization, "pbtAccept")->isEnabled());
    QCOMPARE(field<QLineEdit>(_authorization, "xrfDocumentNumber")->text(), QString("AP-200"));
    QCOMPARE(Lines(_authorizationLines).totals(), 3);
}

// A user without the material requests' form: a new authorization names
// the missing form and takes no line, and nothing can be marked.
void tst_PurchaseRequests::withoutTheRequestsForm()
{
    _request = _requestLines = _authorization = _authorizationLines = nullptr;
    // Done before the new session is made. A plain assignment would build the new one while the
    // old one still exists, and the two would overlap.
    _session.reset();
    // The two forms listed here are the ones this user lacks.
    _session = std::make_unique<NKPurchasesTestSession>(QStringList{"FormPurchaseRequest", "FormPurchaseRequestDetail"});
    QString error;
    QVERIFY2(_session->start(&error), qPrintable(error));
    // Kept in local variables; the members stay null, as this session has no request forms to fill
    // them with.
    NKComponentBase* authorization = _session->open("FormRequestAuthorization");
    QVERIFY(authorization);
    NKComponentBase* lines = _session->form("FormRequestAuthorizationDetail");
    QTRY_VERIFY(lines->initPartComplete());
    _session->clearRecords();
    QVERIFY(QMetaObject::invokeMethod(authorization, "functionAddRecord"));
    // Just the totals row: although the test records hold pending requests, none is taken.
    QCOMPARE(Lines(lines).count(), 1);
    QVERIFY(_session->logTexts(NKComponentBase::ErrorMessage)
                .contains(QString::fromUtf8("No se encontró componente 'FormPurchaseRequest', verifique que tenga "
                                            "los accesos correspondientes")));
    // The text is also the beginning of "SELGetRequestsKeys", so this proves that neither of the
    // two queries was sent.
    QVERIFY(_session->takeSentRequests().filter("SELGetRequests").isEmpty());
    QCOMPARE(lines->processRequestExec("RequestKeys", {}).toStringList(), QStringList());
}

namespace {

bool actAsTheOtherTill(quint16 port, const QString& database, const QString& task)
{
    // A fresh object that is used for its helpers alone, without running its cases. Its session
    // ends with it when the task is done.
    tst_PurchaseRequests test;
    return test.actAsTheOtherTill(port, database, task);
}

} // namespace

// Takes the test class and the function that does the other till's task. The moc file is included
// after it because the class with Q_OBJECT is declared in this source file and not in a header.
NK_TEST_MAIN_WITH_OTHER_TILL(tst_PurchaseRequests, actAsTheOtherTill)
#include "tst_purchaserequests.moc"
