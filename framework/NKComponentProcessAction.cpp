/*
 * Applies the server's XML replies to a form's set model and object model, or to the model of a
 * sub-form embedded in it. A reply enters through processXMLRequest, which first finishes a reply
 * still paused and holds back a record change that comes while another reply is being applied;
 * applyReply then finds its kind and hands it to the reader for that kind. Browse answers are read
 * from the stream and become items once the whole answer is read, while other kinds are read into
 * an NKReplyDocument before being applied. Long fills and appends run in steps, with the event
 * loop turning between them, so an interpreter may be destroyed halfway and code after such a step
 * has to check for that. Models must be set, and the columns defined by UpdateMetadata, before
 * records are accepted. Results leave as signals, with stateChanged telling how far the form has
 * got.
 */
#include "NKComponentProcessAction.h"

#include "NKComponentBase.h"
#include "NKComponentBaseEmbedded.h"
#include "NKComponentCommandBar.h"
#include "NKFrameworkLog.h"
#include "NKItemRoles.h"
#include "NKMainWindowBase.h"
#include "NKReadState.h"
#include "NKRecordItem.h"
#include "NKRecordKeys.h"
#include "NKSharedIcons.h"
#include "NKRecordTree.h"
#include "NKReplyDocument.h"
#include "NKReplyReader.h"
#include "NKSavedRows.h"

#include <QBrush>
#include <QCoreApplication>
#include <QPointer>
#include <QStandardItemModel>
#include <QXmlStreamReader>

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

using Element = NKReplyDocument::Element;

// A record's parts end with this many modifiers, so the readers subtract it from the number of
// parts to find the columns: a row of 10 parts describes 4 columns.
constexpr int modifierCount = 6;
// These offsets count from the first modifier. They hold for the tail of a row's text and for the
// item roles alike, so the roles from ModifierRole and VerticalModifierRole onwards have to be
// consecutive and in this order.
constexpr int enabledModifier = 0;
constexpr int editableModifier = 1;
constexpr int authorizedModifier = 2;
constexpr int visibleModifier = 3;
constexpr int rowHeight = 15;
// Records handled between two turns of the event loop. Raising a number makes a long reply finish
// sooner but leaves the interface without events for longer; appends have their own, smaller
// number.
constexpr int fillRowsPerBreath = 50;
constexpr int appendRowsPerBreath = 30;

// Display formats of a column (FormatRole of its header).
enum Format {
    // Just the formats that the code tests by name stand here. formatStyle also gives colours to 1
    // to 4, 6, 8 and 13, which it knows by number.
    Base64TextFormat = 5,
    BinaryFormat = 7,
    ImageFormat = 9,
    SoundFormat = 10,
    VideoFormat = 11,
    BooleanFormat = 12,
    PercentFormat = 14,
};

// splitRow and the column count in readAppendRecords write the same character out themselves, so a
// change here has to be made there too.
const QString separator = QStringLiteral("|");
// A ChangeModifiers reply sends this for a modifier that stays as it is: "-1,-1,-1,1,-1,-1"
// touches the visible modifier alone.
const QString unchangedModifier = QStringLiteral("-1");
const QString percentSuffix = QStringLiteral(" %");

// A value of a Base64 text column travels as the Base64 of its UTF-8 text;
// text that is not Base64 is kept as it came.
QString decoded(const QString& text, int format)
{
    if (format != Base64TextFormat)
        return text;
    // The strict option makes decoding fail at a character outside the alphabet instead of
    // skipping over it. That failure is what lets text that is not encoded fall through unchanged.
    const auto result = QByteArray::fromBase64Encoding(text.toLatin1(),
                                                       QByteArray::AbortOnBase64DecodingErrors);
    return result ? QString::fromUtf8(*result) : text;
}

// The parts of a row's text between separators, empty parts kept; parts
// keeps its room from one row to the next.
void splitRow(const QString& text, QVector<QStringRef>& parts)
{
    // Cells are short: a plain look at each character beats a search.
    parts.resize(0);
    const QChar* characters = text.constData();
    const int size = text.size();
    int start = 0;
    for (int end = 0; end < size; ++end) {
        if (characters[end] == QLatin1Char('|')) {
            // The part points into text and copies nothing, so the caller's string must stay alive
            // and unchanged for as long as the parts are read. The fill code keeps the strings in
            // its own structures for that reason.
            parts.append(QStringRef(&text, start, end - start));
            start = end + 1;
        }
    }
    // What follows the last separator is a part too, so there is one part more than there are
    // separators: "a||b" gives "a", an empty part and "b", and an empty text gives one empty part.
    parts.append(QStringRef(&text, start, size - start));
}

// The browses of every form that are paused while the interface breathes.
QVector<QPointer<NKComponentProcessAction>>& pausedInterpreters()
{
    // One list serves the interpreters of all forms. An interpreter stands in it while runInSteps
    // lets the event loop turn, and the guarded pointers become null when a form goes away in that
    // time.
    static QVector<QPointer<NKComponentProcessAction>> interpreters;
    return interpreters;
}

// Keys show as numbers, so that they sort as numbers.
QVariant keyDisplay(const QString& text)
{
    // "99" and "1042" become numbers and sort in that order, where as texts "1042" would come
    // first. "A-17" stays a text. A number loses its leading zeros here, so "007" shows as 7; the
    // raw text stays in the item's value role.
    bool isNumber = false;
    const qint64 number = text.toLongLong(&isNumber);
    return isNumber ? QVariant(number) : QVariant(text);
}

int headerInt(const QStandardItemModel* model, int column, int role)
{
    // A missing model, a missing header and a header without the role all give 0, which the format
    // code takes as "no format of its own".
    const QStandardItem* header = model ? model->horizontalHeaderItem(column) : nullptr;
    return header ? header->data(role).toInt() : 0;
}

bool headerMarked(const QStandardItemModel* model, int column, int role)
{
    // The mark is compared as text: a header holding "1" is marked, one that holds something else
    // or does not exist is not.
    const QStandardItem* header = model ? model->horizontalHeaderItem(column) : nullptr;
    return header && header->data(role).toString() == QLatin1String("1");
}

qint64 propertyNumber(const QObject* model, const char* name)
{
    // The counters are stored as texts, the way UpdateMetadata and the statistics of a fill
    // deliver them. A property that is missing or holds no number reads as 0, so counting can
    // start without setting it up.
    return model->property(name).toLongLong();
}

void setPropertyNumber(QObject* model, const char* name, qint64 value)
{
    model->setProperty(name, QString::number(value));
}

QList<QStandardItem*> rowItems(QStandardItemModel* model, const QStandardItem* first)
{
    // Missing cells are left out of the list, so a position in it need not be the column number.
    // Ask the item for its column instead, as changeModifiers does.
    QList<QStandardItem*> items;
    for (int column = 0; column < model->columnCount(); ++column) {
        if (QStandardItem* cell = NKRecordTree::cell(model, first, column))
            items << cell;
    }
    return items;
}

// The text of an element that a reply holds once, wherever it stands; of the
// last one when it repeats, as a reader in document order would keep it.
QString childText(const NKReplyDocument& document, const QString& name)
{
    const QVector<Element>& elements = document.elements();
    const auto found = std::find_if(elements.rbegin(), elements.rend(),
                                    [&name](const Element& element) {
                                        return element.name == name;
                                    });
    // An absent element gives an empty text. A LogMessage without a Status therefore counts as a
    // refusal, because the empty text converts to 0.
    return found != elements.rend() ? found->text : QString();
}

// Every record of the answer, those hidden from the user too: the rows of
// the save that created them wait for their keys.
QVector<NKSavedRows::AnsweredRow> answeredRecords(const NKReplyDocument& document)
{
    // A RowDisp belongs to the Row before it. One that comes before the first Row, or after a row
    // that already has its displays, is passed over. The parts of a Row are kept whole, with the
    // six modifiers at their end.
    QVector<NKSavedRows::AnsweredRow> records;
    for (const Element& element : document.elements()) {
        if (element.name == QLatin1String("Row"))
            records.append({element.text.split(separator), QStringList()});
        else if (element.name == QLatin1String("RowDisp") && !records.isEmpty()
                 && records.last().displays.isEmpty())
            records.last().displays = element.text.split(separator);
    }
    return records;
}

// An empty alignment means that the format has a colour but leaves the item's alignment as it is.
struct FormatStyle
{
    QBrush foreground;
    Qt::Alignment alignment;
};

// Colour and alignment of the formats that have them; null for the others.
const FormatStyle* formatStyle(int format)
{
    // The styles are built on the first call and last as long as the program, so callers may keep
    // the returned pointer and must not delete it.
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    static const FormatStyle name{QColor(104, 72, 101), {}};
    static const FormatStyle text{QColor(50, 55, 95), {}};
    static const FormatStyle quantity{QColor(50, 55, 95), right};
    static const FormatStyle amount{QColor(12, 116, 49), right};
    static const FormatStyle centred{QColor(102, 140, 116), Qt::AlignCenter};
    switch (format) {
    case 1:
    case 2:
        return &name;
    case 3:
    case Base64TextFormat:
        return &text;
    case 4:
    case PercentFormat:
        return &quantity;
    case 6:
        return &amount;
    case 8:
    case 13:
        return &centred;
    default:
        return nullptr;
    }
}

} // namespace

// Where each value of a server row goes in a row of the form's layout: the
// columns the form keeps for itself (LocalColumnRole "1") take no value.
struct NKComponentProcessAction::ColumnLayout
{
    // Per item column: the server column it shows, -1 for a column of the form's own.
    QVector<int> serverColumn;
    // Per server column: the item column that shows it.
    QVector<int> itemColumn;
    // Per item column: the column is read-only for this user.
    QVector<bool> readOnly;

    ColumnLayout(const QStandardItemModel* header, int columns)
    {
        // A local column takes no server value, so the server's numbering runs past it. With three
        // columns, the middle one local, serverColumn becomes 0, -1, 1 and itemColumn becomes 0,
        // 2. The server number is the size of itemColumn before the column is added to it, so
        // these two steps cannot change places.
        for (int column = 0; column < columns; ++column) {
            const bool local = headerMarked(header, column, NKItemRoles::LocalColumnRole);
            serverColumn << (local ? -1 : itemColumn.size());
            if (!local)
                itemColumn << column;
            readOnly << (!local && headerMarked(header, column, NKItemRoles::ReadOnlyRole));
        }
    }

    int columns() const { return serverColumn.size(); }
    int serverColumns() const { return itemColumn.size(); }
};

// What a FillSetModel reply fills: the form's own models, or the records of
// one of its embedded sub-forms.
struct NKComponentProcessAction::FillTarget
{
    // Null when the records belong to the form itself. The tests on this pointer decide which
    // model takes the rows, whether formats are applied and which signals end the fill.
    NKComponentBaseEmbedded* subForm = nullptr;
    // The form whose records these are: the form itself, or the form that
    // offers the sub-form. Its set model takes the statistics and gives the
    // columns' formats.
    NKComponentBase* form = nullptr;
    QStandardItemModel* formSetModel = nullptr;
    // The model whose header describes the row layout: the object model of
    // the form or of the sub-form.
    QPointer<QStandardItemModel> layoutModel;
    bool formIsDetail = false;
    // Read from the answer itself. For a Detail form it sends the records to the set model instead
    // of the grid. It decides how each row is judged as it is read, so in the answer it has to
    // stand before the rows.
    bool fillSetModel = false;
    QString caller;
    QVector<int> formats;
    // Worked out with the first row and kept for the whole reply.
    std::optional<ColumnLayout> layout;
    // Per item column, an item that already carries what every record's
    // item of that column carries; records' items are its copies.
    std::vector<std::unique_ptr<QStandardItem>> prototypes;
    // Per item column, whether each item is decorated by its own value.
    std::vector<bool> formatsEachItem;
    // Per set of modifiers (their text), the first item of its records (or
    // their vertical header) already carrying them; the last one used.
    std::vector<std::pair<QString, std::unique_ptr<QStandardItem>>> modifierPrototypes;
    std::size_t lastModifierPrototype = 0;

    // The records are the lines of a detail form's grid.
    bool gridLines() const { return !subForm && formIsDetail && !fillSetModel; }

    const ColumnLayout& layoutFor(int valueCount)
    {
        if (!layout) {
            // A sub-form not set up yet takes the row as it comes.
            const int columns = layoutModel->columnCount() > 0 || !subForm
                ? layoutModel->columnCount()
                : valueCount - modifierCount;
            layout.emplace(layoutModel, columns);
        }
        return *layout;
    }

    // Where the rows go; null when they are not kept (a sub-form whose form
    // is not a Detail form).
    QStandardItemModel* rowModel(QStandardItemModel* objectModel,
                                 QStandardItemModel* setModel) const
    {
        if (subForm)
            return formIsDetail ? layoutModel.data() : nullptr;
        // The grid of a Detail form lives in its object model, so its records go to the set model
        // just when the answer asks for that. Other forms browse into the set model.
        return (!formIsDetail || fillSetModel) ? setModel : objectModel;
    }
    // Whether the record modifiers sit in the row's vertical header item
    // rather than in its first item.
    bool modifiersInHeader() const { return formIsDetail || subForm; }
};

// A browse answer being read: what it said so far and the records read,
// which go to the models once the whole answer has been read.
struct NKComponentProcessAction::FillReading
{
    FillTarget target;
    // A Status other than 0 came: the records replace those held.
    bool replaces = false;
    // Being optional keeps an absent element apart from an empty one: without it the statistics in
    // the model stay as they are, whereas an empty text overwrites them.
    std::optional<QString> stats;
    std::optional<QString> pack;
    // The raw values of the Row that waits for its RowDisp.
    QString values;
    // Set by a Row and cleared by its RowDisp. A second Row that comes before the RowDisp takes
    // the place of the first, which is then neither counted nor kept.
    bool rowRead = false;
    QVector<QStringRef> valueParts;
    QVector<QStringRef> displayParts;
    int records = 0;
    // A line of another master record than the one the grid awaits came.
    bool otherRecordsLines = false;
    // The texts of the records to keep, values and displays, checked
    // against the columns: their items are made once the whole answer has
    // been read, after the records they replace have gone, so that they
    // take the memory those leave.
    std::deque<std::pair<QString, QString>> texts;
};

// An append answer being applied, and where it stands.
struct NKComponentProcessAction::AppendReading
{
    // The counters are read from the set model once, carried from step to step as numbers and
    // written back after the last element.
    qint64 totalRecords = 0;
    qint64 visibles = 0;
    qint64 loadedRecords = 0;
    // A step may end between a Row and its RowDisp, and the event loop then runs before the
    // display values are applied. A persistent index follows the record if rows move meanwhile and
    // turns invalid if it is removed.
    QPersistentModelIndex shownRow;
    int appended = 0;
    int next = 0;
};

// The parent is taken as the owning form if it is one; otherwise _owner is null, which is why the
// methods test it. The key lookups start without a model, so setModels has to follow before
// replies can be applied.
NKComponentProcessAction::NKComponentProcessAction(QObject* parent)
    : QObject(parent)
    , _owner(qobject_cast<NKComponentBase*>(parent))
    , _objectKeys(new NKRecordKeys(nullptr, this))
    , _setKeys(new NKRecordKeys(nullptr, this))
{
    // The loop below uses the position in this list as the RecordIcon value, so the names must
    // stand in the order of that enumeration. A name in another place would show the wrong
    // picture.
    static const char* const iconFiles[RecordIconCount] = {
        "imgBinary", "imgImage", "imgOk", "imgReadOnly", "imgSound",
        "imgAuthorize", "imgVideo", "imgAccept", "imgCancel", "imgDisable",
    };
    // Every form's interpreter shows the same images: one copy of each.
    for (int icon = 0; icon < RecordIconCount; ++icon)
        _icons[icon] = NKSharedIcons::icon(QLatin1String(iconFiles[icon]));
    // The user's type is read once, here. The rules on hidden and read-only records compare
    // against this stored value for the whole life of the interpreter.
    if (NKMainWindowBase* host = NKMainWindowBase::mainWindowInstance())
        _userType = host->userType();
    _remarks[NoRemarks] = tr("Registro sin observaciones");
    _remarks[AnnulledRecord] = tr("Registro anulado");
    _remarks[ReadOnlyRecord] = tr("Registro de solo lectura");
    _remarks[PendingRecord] = tr("Registro pendiente de autorización");
}

NKComponentProcessAction::~NKComponentProcessAction()
{
    // When the interpreter is destroyed while the event loop turns, runInSteps returns without
    // tidying up, so its entry is removed here. It has to happen in this destructor, while the
    // guarded pointer still names the object; a null entry left in the list would make
    // hasPausedReplies answer true.
    pausedInterpreters().removeAll(this);
}

void NKComponentProcessAction::setModels(QStandardItemModel* objectModel,
                                         QStandardItemModel* setModel)
{
    // The interpreter does not delete the models it held before. The key lookups are bound to one
    // model each, so both are made anew; keeping the old ones would find records in a model no
    // longer used.
    _objectModel = objectModel;
    _setModel = setModel;
    delete _objectKeys;
    delete _setKeys;
    _objectKeys = new NKRecordKeys(objectModel, this);
    _setKeys = new NKRecordKeys(setModel, this);
}

QIcon NKComponentProcessAction::recordIcon(RecordIcon which) const
{
    return _icons[which];
}

QModelIndex NKComponentProcessAction::lastAppendedIndex() const
{
    return _lastAppended;
}

QModelIndex NKComponentProcessAction::lastEditedIndex() const
{
    return _lastEdited;
}

// ---- Dispatch ------------------------------------------------------------------

void NKComponentProcessAction::processXMLRequest(QString xmlRequest)
{
    processXMLRequest(xmlRequest, QString());
}

void NKComponentProcessAction::processXMLRequest(QString xmlRequest, QString objectNameEmbedded)
{
    // What came before it is applied first.
    finishPausedReply();
    // A count above zero means that another reply is still being applied further up the stack, for
    // example when one of its slots runs an event loop. A reply that changes records then waits
    // its turn. Other kinds go on at once: a slot may be waiting for a CustomSelect or a
    // LogMessage, and that wait would not end if the answer were held.
    if (_applying > 0 && changesRecords(xmlRequest)) {
        _heldReplies.append({xmlRequest, objectNameEmbedded});
        return;
    }
    // Slots that run while a reply is applied may close the form and destroy this object. After
    // applyReply no member may be touched until this pointer has been checked, the counter
    // included.
    const QPointer<NKComponentProcessAction> self(this);
    ++_applying;
    applyReply(xmlRequest, objectNameEmbedded);
    if (!self)
        return;
    --_applying;
    while (_applying == 0 && !_heldReplies.isEmpty() && self) {
        // Held replies are applied in the order of their arrival. Each is taken off the queue
        // before it is applied, because the nested call works through the same queue when it ends.
        const QPair<QString, QString> held = _heldReplies.takeFirst();
        processXMLRequest(held.first, held.second);
    }
}

bool NKComponentProcessAction::changesRecords(const QString& xmlRequest)
{
    // FillSetModel is not in the list, so a browse answer is applied at once even when it comes in
    // the middle of another reply. Just the kind is read here; the text is read again from its
    // start when the reply is applied.
    static const QStringList kinds = {
        QStringLiteral("RowData"), QStringLiteral("AppendRecords"), QStringLiteral("EditRecords"),
        QStringLiteral("DeleteRecords"), QStringLiteral("ChangeModifiers")};
    NKReplyReader reader(xmlRequest);
    return kinds.contains(NKReplyDocument::readKind(reader.xml()));
}

void NKComponentProcessAction::applyReply(const QString& xmlRequest,
                                          const QString& objectNameEmbedded)
{
    // The form enters Processing before anything is known of the reply. A path that gives up must
    // therefore announce Ready itself, as appliesNow, refuseReply and refuseUnreadable do, or the
    // form would stay in Processing.
    emit stateChanged(NKComponentBase::Processing);
    if (!_objectModel || !_setModel) {
        emit addLogEntry(tr("No se inicializaron los modelos del componente"),
                         NKComponentBase::FaultMessage);
        emit stateChanged(NKComponentBase::Ready);
        return;
    }
    // A set of records is read as it travels, by the stream reader.
    const NKReplyDocument::PlainHead head = NKReplyDocument::readPlainHead(xmlRequest);
    if (head.contentStart >= 0 && head.kind != QLatin1String("FillSetModel")) {
        if (!appliesNow(head.kind))
            return;
        // A reply whose head is plain is tried with the simple reader first. If that fails, the
        // text goes from its start to the stream reader below. Nothing has been applied by then,
        // because dispatching waits until the whole document has been read.
        NKReplyDocument document;
        if (document.readPlain(xmlRequest, head)) {
            finishReply(head.kind, document, objectNameEmbedded);
            return;
        }
    }
    NKReplyReader replyReader(xmlRequest);
    QXmlStreamReader& reader = replyReader.xml();
    const QString kind = NKReplyDocument::readKind(reader);
    if (reader.hasError()) {
        refuseUnreadable(reader);
        return;
    }
    if (!appliesNow(kind))
        return;
    if (kind == QLatin1String("FillSetModel")) {
        // Reading a long reply lets other events run, which may close the form.
        const QPointer<NKComponentProcessAction> self(this);
        readFillSetModel(reader, objectNameEmbedded);
        if (self)
            emit processFinished();
        return;
    }
    // The document is complete before it is dispatched, so a reply that turns out unreadable near
    // its end leaves both models untouched.
    NKReplyDocument document;
    if (!document.read(reader)) {
        refuseUnreadable(reader);
        return;
    }
    finishReply(kind, document, objectNameEmbedded);
}

bool NKComponentProcessAction::appliesNow(const QString& kind)
{
    static const QStringList kindsWithoutColumns = {
        QStringLiteral("UpdateMetadata"), QStringLiteral("LogMessage"),
        QStringLiteral("RowData"), QStringLiteral("CustomSelect")};
    // Records are placed by column, so without columns there is nowhere to put them. An
    // AppendRecords that comes before the UpdateMetadata is dropped, not kept for later. The four
    // kinds listed above either bring the columns or do without them.
    if (!kindsWithoutColumns.contains(kind) && _objectModel->columnCount() == 0) {
        qCInfo(lcFramework) << "Reply" << kind << "for" << formTitle()
                            << "left out: the form's metadata has not arrived";
        emit stateChanged(NKComponentBase::Ready);
        return false;
    }
    return true;
}

void NKComponentProcessAction::finishReply(const QString& kind, const NKReplyDocument& document,
                                           const QString& objectNameEmbedded)
{
    // Applying a reply may close the form.
    const QPointer<NKComponentProcessAction> self(this);
    // processFinished follows each dispatched reply that leaves this object alive, including one
    // whose rows were refused. A reply stopped earlier, as unreadable or for want of columns, ends
    // with stateChanged alone.
    dispatch(kind, document, objectNameEmbedded);
    if (self)
        emit processFinished();
}

void NKComponentProcessAction::dispatch(const QString& kind, const NKReplyDocument& document,
                                        const QString& objectNameEmbedded)
{
    if (kind == QLatin1String("LogMessage"))
        readLogMessage(document, objectNameEmbedded);
    else if (kind == QLatin1String("UpdateMetadata"))
        readUpdateMetadata(document);
    else if (kind == QLatin1String("AppendRecords"))
        readAppendRecords(document);
    else if (kind == QLatin1String("EditRecords"))
        readEditRecords(document);
    else if (kind == QLatin1String("DeleteRecords"))
        readDeleteRecords(document);
    else if (kind == QLatin1String("RowData"))
        readRowData(document);
    else if (kind == QLatin1String("CustomSelect"))
        readCustomSelect(document, objectNameEmbedded);
    else if (kind == QLatin1String("ChangeModifiers"))
        readChangeModifiers(document);
    else
        emit stateChanged(NKComponentBase::Ready);
}

void NKComponentProcessAction::refuseUnreadable(const QXmlStreamReader& reader)
{
    emit addLogEntry(tr("Se descartó una respuesta ilegible del servidor para el componente "
                        "'%1': %2 (línea %3, columna %4)")
                         .arg(formTitle(), reader.errorString())
                         .arg(reader.lineNumber())
                         .arg(reader.columnNumber()),
                     NKComponentBase::FaultMessage);
    emit stateChanged(NKComponentBase::Ready);
}

// advance does one step and returns true when there is nothing left to do; false asks for a pause.
// The event loop turns between two steps, so a caller must treat this call as one during which the
// form may have been closed.
void NKComponentProcessAction::runInSteps(const std::function<bool()>& advance)
{
    const QPointer<NKComponentProcessAction> self(this);
    while (!advance()) {
        // The pointer leads to the caller's function object, which stays alive because the caller
        // is waiting in this call. Through it finishPausedReply can run the remaining steps from
        // inside the event loop.
        _pausedReply = &advance;
        pausedInterpreters().append(this);
        QCoreApplication::processEvents();
        if (!self)
            return;
        // If the steps were completed meanwhile, finishPausedReply has cleared the pointer and the
        // comparison below fails. Calling advance once more would then read past the end of a
        // finished reply.
        pausedInterpreters().removeAll(this);
        // A reply or a wait that came meanwhile may have finished it.
        if (std::exchange(_pausedReply, nullptr) != &advance)
            return;
    }
}

void NKComponentProcessAction::finishPausedReply()
{
    // The pointer is cleared before the steps run. A reply that comes in through one of their
    // signals then finds nothing paused and does not start the same steps a second time.
    const std::function<bool()>* advance = std::exchange(_pausedReply, nullptr);
    if (!advance)
        return;
    pausedInterpreters().removeAll(this);
    // The remaining steps run one after another without letting the event loop turn, so the reply
    // is fully applied when this returns.
    while (!(*advance)()) {
    }
}

void NKComponentProcessAction::finishPausedReplies()
{
    // A copy is walked, since finishing a reply takes its interpreter off the shared list. The
    // pointers are guarded because finishing one form's reply may close another form.
    const QVector<QPointer<NKComponentProcessAction>> paused = pausedInterpreters();
    for (const QPointer<NKComponentProcessAction>& interpreter : paused) {
        if (interpreter)
            interpreter->finishPausedReply();
    }
}

bool NKComponentProcessAction::hasPausedReplies()
{
    return !pausedInterpreters().isEmpty();
}

// ---- LogMessage -------------------------------------------------------------------

void NKComponentProcessAction::readLogMessage(const NKReplyDocument& document,
                                              const QString& objectNameEmbedded)
{
    const QString status = childText(document, QStringLiteral("Status"));
    const QString message = childText(document, QStringLiteral("Message"));
    const QString parentComponent = childText(document, QStringLiteral("ParentComponent"));
    // A Status other than 0 means that the server accepted the request. This one value decides
    // below between settling the saved rows and marking them, between the two calls on the command
    // bars, and between the Ready and Error states.
    const bool saved = status.toInt() != 0;
    // The final answer of a save settles its rows, or leaves them marked.
    NKSavedRows::answerSave(_owner ? _owner->componentName() : QString(), saved);
    NKMainWindowBase* host = NKMainWindowBase::mainWindowInstance();
    // The accept buttons of the saving forms take the end of their save: a
    // refused one is enabled again as the click found it, so that the user
    // mends what the server said and accepts again.
    if (_owner && host) {
        // The save may have been started from the topmost master or from the form named in the
        // reply, so the command bars of both are told. Either may be absent, and when both names
        // lead to the same form its bar is told twice.
        for (const QString& name : {_owner->supremeMasterComponent(), parentComponent}) {
            NKComponentBase* form = host->findComponent(name);
            NKComponentCommandBar* bar = form ? form->_commandBar : nullptr;
            if (bar && saved)
                bar->acceptSaved();
            else if (bar)
                bar->acceptNotSaved();
        }
    }
    if (saved) {
        emit stateChanged(NKComponentBase::Ready);
        emit addLogEntry(message, NKComponentBase::OkMessage);
        return;
    }
    // A refusal opens the windows again, so that the user can go on working after a failed
    // request.
    if (host)
        host->setComponentWindowsLocked(false);
    // A form still without its definition or its records, or the sub-form
    // whose request this refuses: the waits for them end on this answer, as
    // no other is coming.
    if (!objectNameEmbedded.isEmpty()) {
        // The sub-form is told before the Error state is announced, so its waits are already over
        // when slots of that signal run. An unknown name is reported by embeddedComponent, and the
        // refusal is then announced for the form alone.
        if (NKComponentBaseEmbedded* subForm = embeddedComponent(objectNameEmbedded))
            subForm->processRefusal();
    } else if (_owner && !_owner->initComplete()) {
        // The flag is set just while the form is still being initialised. A refusal that comes
        // later leaves it alone, since nobody is waiting for the definition any more.
        _owner->_initRefused = true;
    }
    emit stateChanged(NKComponentBase::Error);
    emit addLogEntry(message, NKComponentBase::ErrorMessage);
}

// ---- UpdateMetadata ---------------------------------------------------------------

void NKComponentProcessAction::readUpdateMetadata(const NKReplyDocument& document)
{
    const QString componentName = _owner ? _owner->componentName() : QString();
    for (QStandardItemModel* model : {_objectModel, _setModel}) {
        // clear drops rows and headers but not the dynamic properties, so a property that the new
        // definition does not name keeps its former value.
        model->clear();
        model->setProperty("ComponentName", componentName);
    }
    static const QStringList modelTexts = {QStringLiteral("TableName"),
                                           QStringLiteral("TableAlias"),
                                           QStringLiteral("LabelField"),
                                           QStringLiteral("BrowseField")};
    static const QStringList statistics = {QStringLiteral("TotalRecords"),
                                           QStringLiteral("Inserts"), QStringLiteral("Deletes"),
                                           QStringLiteral("Edits"), QStringLiteral("Visibles")};
    const QVector<Element>& elements = document.elements();
    for (int index = 0; index < elements.size(); ++index) {
        const Element& element = elements.at(index);
        const QByteArray name = element.name.toLatin1();
        if (modelTexts.contains(element.name)) {
            _objectModel->setProperty(name.constData(), element.text);
            _setModel->setProperty(name.constData(), element.text);
        } else if (statistics.contains(element.name)) {
            _setModel->setProperty(name.constData(), element.text);
        } else if (element.name == QLatin1String("InputWhenForeignFields")) {
            // Of a list such as "code, name" the first field becomes the alternative key, without
            // the spaces around it: "code".
            _setModel->setProperty("AlternativeKey",
                                   element.text.section(QLatin1Char(','), 0, 0).simplified());
        } else if (element.name == QLatin1String("Field")) {
            QStandardItem* header = readField(document, index);
            // A header item belongs to one model, so the object model gets a copy and the set
            // model the original. Passing the current column count as the column adds a new one at
            // the end, which keeps the columns in the order of the reply.
            _objectModel->setHorizontalHeaderItem(_objectModel->columnCount(), header->clone());
            _setModel->setHorizontalHeaderItem(_setModel->columnCount(), header);
            // Jumps over the field's children, already read by readField, so that none of them is
            // mistaken for a property of the table. If the field ends before element 14, index
            // becomes 13 and the loop goes on with 14.
            index = document.endOf(index) - 1;
        }
    }
    // Announced after the last column, so slots find both models with their full set of headers.
    emit componentDefined();
    emit stateChanged(NKComponentBase::Ready);
}

QStandardItem* NKComponentProcessAction::readField(const NKReplyDocument& document, int index)
{
    static const QHash<QString, int> roles = {
        {QStringLiteral("FieldName"), NKItemRoles::FieldNameRole},
        {QStringLiteral("FieldAlias"), Qt::DisplayRole},
        {QStringLiteral("FieldToolTip"), Qt::ToolTipRole},
        {QStringLiteral("Null"), NKItemRoles::NullRole},
        {QStringLiteral("Type"), NKItemRoles::TypeRole},
        {QStringLiteral("TypeModifier"), NKItemRoles::TypeModifierRole},
        {QStringLiteral("Default"), NKItemRoles::DefaultRole},
        {QStringLiteral("RegExp"), NKItemRoles::RegExpRole},
        {QStringLiteral("Format"), NKItemRoles::FormatRole},
    };
    auto* header = new QStandardItem;
    header->setTextAlignment(Qt::AlignLeft);
    const QVector<Element>& elements = document.elements();
    const int end = document.endOf(index);
    for (int child = index + 1; child < end; ++child) {
        // Children without an entry in the table are ignored. The values are stored as the texts
        // that came; headerInt and headerMarked interpret them when they are needed.
        const auto role = roles.constFind(elements.at(child).name);
        if (role != roles.constEnd())
            header->setData(elements.at(child).text, role.value());
    }
    return header;
}

// ---- FillSetModel -----------------------------------------------------------------

void NKComponentProcessAction::readFillSetModel(QXmlStreamReader& reader,
                                                const QString& objectNameEmbedded)
{
    FillReading fill;
    if (!findFillTarget(objectNameEmbedded, &fill.target)) {
        emit stateChanged(NKComponentBase::Ready);
        return;
    }
    emit stateChanged(NKComponentBase::Loading);
    // The step function works on reader and fill by reference. Both outlive it, because runInSteps
    // does not return before the last step or the end of this object.
    runInSteps([this, &reader, &fill] { return advanceFill(reader, fill); });
}

bool NKComponentProcessAction::advanceFill(QXmlStreamReader& reader, FillReading& fill)
{
    // The model may have been deleted while the event loop turned between two steps. True ends the
    // reading for good, since the rows have nowhere to go.
    if (!fill.target.layoutModel) {
        qCWarning(lcFramework) << "Records of" << formTitle() << "left: their model went away";
        emit stateChanged(NKComponentBase::Ready);
        return true;
    }
    const auto text = [&reader] {
        return reader.readElementText(QXmlStreamReader::IncludeChildElements);
    };
    // The count at which this step stops: one that begins with 100 records read ends at 150. The
    // reader keeps its place in the stream, so the next step goes on with the element after the
    // last RowDisp.
    const int breath = fill.records + fillRowsPerBreath;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringRef name = reader.name();
        if (name == QLatin1String("Row")) {
            fill.values = text();
            fill.rowRead = true;
        } else if (name == QLatin1String("RowDisp") && fill.rowRead) {
            fill.rowRead = false;
            const QString displays = text();
            if (reader.hasError())
                break;
            // One record that does not fit refuses the whole answer. The models still hold what
            // they held before, because rows are just collected until applyFill.
            if (!readFillRecord(fill, displays)) {
                refuseReply(tr("sus filas no corresponden a las columnas del componente"));
                return true;
            }
            if (fill.records == breath)
                return false;
        } else if (name == QLatin1String("CallerComponent")) {
            fill.target.caller = text();
        } else if (name == QLatin1String("FillSetModel")) {
            fill.target.fillSetModel = text().toInt() != 0;
        } else if (name == QLatin1String("Status")) {
            // With Status 0 nothing is replaced and the rows collected so far are dropped. The
            // form itself is still told that its browse has ended. An answer without a Status does
            // not come this way: its records are added to those already held.
            if (text().toInt() == 0) {
                emit stateChanged(NKComponentBase::Ready);
                if (!fill.target.subForm)
                    browsed();
                return true;
            }
            fill.replaces = true;
        } else if (name == QLatin1String("Stats")) {
            fill.stats = text();
        } else if (name == QLatin1String("Pack")) {
            fill.pack = text();
        }
    }
    if (reader.hasError())
        refuseUnreadable(reader);
    else
        applyFill(fill);
    return true;
}

bool NKComponentProcessAction::readFillRecord(FillReading& fill, const QString& displayText)
{
    // Every record needs a value for each server column; its display values
    // are followed by the six modifiers.
    FillTarget& target = fill.target;
    splitRow(fill.values, fill.valueParts);
    splitRow(displayText, fill.displayParts);
    const QVector<QStringRef>& values = fill.valueParts;
    const QVector<QStringRef>& displays = fill.displayParts;
    const ColumnLayout& layout = target.layoutFor(values.size());
    // With 4 server columns a record needs at least 4 values and 10 displays, which are 4 plus the
    // six modifiers. This check is what allows appendFillRecord to read the parts by index without
    // testing again.
    if (layout.columns() <= 0 || values.size() < layout.serverColumns()
        || displays.size() - modifierCount < layout.serverColumns())
        return false;
    ++fill.records;
    // A single line of another master record marks the whole answer, and takesLines then leaves it
    // out altogether. Reading goes on, as the answer must still prove readable.
    if (target.gridLines() && _owner && !_owner->_awaitedLines.belongs(values))
        fill.otherRecordsLines = true;
    // A sub-form whose form is no Detail form keeps no records.
    if (target.rowModel(_objectModel, _setModel))
        fill.texts.emplace_back(fill.values, displayText);
    return true;
}

void NKComponentProcessAction::appendFillRecord(FillReading& fill, QStandardItemModel* model,
                                                const QString& valueText,
                                                const QString& displayText)
{
    FillTarget& target = fill.target;
    // The parts left over from reading point into strings that have been replaced since, so both
    // texts are split again.
    splitRow(valueText, fill.valueParts);
    splitRow(displayText, fill.displayParts);
    const QVector<QStringRef>& values = fill.valueParts;
    const QVector<QStringRef>& displays = fill.displayParts;
    // The layout exists by now: each kept text passed readFillRecord, which works it out with the
    // first record.
    const ColumnLayout& layout = *target.layout;
    if (target.prototypes.empty())
        preparePrototypes(target);
    QStandardItem* modifiers = modifierPrototype(target, displayText, displays);
    const bool inHeader = target.modifiersInHeader();
    QList<QStandardItem*> row;
    row.reserve(layout.columns());
    // The first item is copied from the modifier prototype when the modifiers sit in the row
    // itself, so it comes with icon, tooltip and roles in place. For Detail forms and sub-forms
    // the modifiers go to the vertical header instead, and the first item is an ordinary copy.
    for (const auto& prototype : target.prototypes)
        row << (row.isEmpty() && !inHeader ? modifiers : prototype.get())->clone();

    for (int server = 0; server < layout.serverColumns(); ++server) {
        // Made from the column's prototype just now.
        auto* item = static_cast<NKRecordItem*>(row.at(layout.itemColumn.at(server)));
        const int format = target.formats.value(server);
        const QStringRef value = values.at(server);
        // Most displays are the value itself: they then share the value's text.
        const QStringRef shown = displays.at(server);
        const QStringRef display = shown == value ? value : shown;
        // Encoded text has to be decoded into a new string, once when value and display are the
        // same. The other branches pass references on, with the key's display turned into a number
        // if it is one.
        if (format == Base64TextFormat) {
            const QString text = decoded(value.toString(), format);
            item->setRecord(text, display == value ? text : decoded(display.toString(), format));
        } else if (server == 0) {
            item->setRecord(value, keyDisplay(display.toString()));
        } else {
            item->setRecord(value, display);
        }
        if (target.formatsEachItem.at(layout.itemColumn.at(server)))
            formatItem(item, server == 0 && !target.formIsDetail, format);
    }
    // A line a form edits remembers what the server gave of it.
    if (model != _setModel) {
        // The values are kept decoded and in the order of the server's columns, without the
        // columns the form adds, so that they can be matched with field names later. Rows of the
        // set model are not edited as lines and keep nothing.
        QStringList read;
        read.reserve(layout.serverColumns());
        for (int server = 0; server < layout.serverColumns(); ++server)
            read << decoded(values.at(server).toString(), target.formats.value(server));
        NKReadState::keep(row.first(), read);
    }
    model->appendRow(row);
    // The header item can be set once the row exists, so it follows appendRow. The model gets a
    // copy, as the prototype serves further records with the same modifiers.
    if (inHeader)
        model->setVerticalHeaderItem(model->rowCount() - 1, modifiers->clone());
}

void NKComponentProcessAction::applyFill(FillReading& fill)
{
    FillTarget& target = fill.target;
    if (target.gridLines() && !takesLines(fill))
        return;
    QStandardItemModel* model = target.rowModel(_objectModel, _setModel);
    // The two recordsLoading signals form a pair around clearing and filling. A new way out
    // between them would have to send the second one, so the check that may give up stands before
    // the first.
    if (model)
        emit recordsLoading(model, true);
    if (fill.replaces)
        clearForFill(target);
    if (fill.stats)
        applyStats(target, *fill.stats);
    // Kept for the form's own browse. The records of a sub-form must not change which pack the
    // form is showing.
    if (fill.pack && !target.subForm)
        _setModel->setProperty("Pack", *fill.pack);
    if (model) {
        for (const auto& texts : fill.texts)
            appendFillRecord(fill, model, texts.first, texts.second);
        fill.texts.clear();
        emit recordsLoading(model, false);
    }
    finishFill(target, fill.records);
}

bool NKComponentProcessAction::takesLines(const FillReading& fill)
{
    // An answer for a record no longer shown, come late, neither replaces
    // the lines of the record shown now nor filters its grid.
    if (_owner && _owner->_awaitedLines.takesAnswers() && !fill.otherRecordsLines)
        return true;
    qCInfo(lcFramework) << "Lines of" << formTitle()
                        << "left: they belong to a record no longer shown";
    // The lines on show stay as they are, and neither componentDataRequested nor
    // fillModelRequested is sent, so slots do not take the grid for freshly filled.
    emit stateChanged(NKComponentBase::Ready);
    return false;
}

void NKComponentProcessAction::browsed()
{
    // Set before the signal, so that a slot asking for the last action finds "Browse". The append,
    // edit and delete readers also store their action before they emit componentDataRequested.
    _objectModel->setProperty("ActionType", QStringLiteral("Browse"));
    emit componentDataRequested();
}

bool NKComponentProcessAction::findFillTarget(const QString& objectNameEmbedded,
                                              FillTarget* target)
{
    if (objectNameEmbedded.isEmpty()) {
        target->form = _owner;
        target->formSetModel = _setModel;
        target->layoutModel = _objectModel;
    } else {
        NKComponentBaseEmbedded* subForm = embeddedComponent(objectNameEmbedded);
        if (!subForm || !subForm->_objectModel)
            return false;
        target->subForm = subForm;
        // The rows go to the sub-form's model, but formats, statistics and the question of being a
        // Detail form come from the form that offers it, not from the one it is placed in.
        target->form = subForm->_ownerComponent;
        target->formSetModel = target->form ? target->form->_setModel : nullptr;
        target->layoutModel = subForm->_objectModel;
    }
    target->formIsDetail = target->form && target->form->componentType() == NKComponentBase::Detail;
    // The set model has the server's columns and no others, so the position in this list is the
    // server column. The object model would not do here, since a form may have put columns of its
    // own between them.
    const int serverColumns = target->formSetModel ? target->formSetModel->columnCount() : 0;
    for (int column = 0; column < serverColumns; ++column)
        target->formats << headerInt(target->formSetModel, column, NKItemRoles::FormatRole);
    return true;
}

NKComponentBaseEmbedded* NKComponentProcessAction::embeddedComponent(const QString& name)
{
    // The name is the sub-form's instance name, under which the master registered it. An unknown
    // name is logged here and gives null, so callers need to test the result but not report it.
    NKComponentBaseEmbedded* subForm = _owner ? _owner->_embeddedComponents.value(name) : nullptr;
    if (!subForm)
        emit addLogEntry(tr("No se encontró componente embedido : %1").arg(name),
                         NKComponentBase::FaultMessage);
    return subForm;
}

void NKComponentProcessAction::clearForFill(const FillTarget& target)
{
    if (target.subForm) {
        // The rows of a sub-form whose form is no Detail form are not kept, so its model is left
        // alone here as well. removeRows keeps the column headers, which clear would drop along
        // with the layout.
        if (target.formIsDetail)
            target.layoutModel->removeRows(0, target.layoutModel->rowCount());
    } else if (target.formIsDetail && !target.fillSetModel) {
        _objectModel->removeRows(0, _objectModel->rowCount());
    } else {
        _setModel->removeRows(0, _setModel->rowCount());
        emit invalidateView();
    }
}

void NKComponentProcessAction::applyStats(const FillTarget& target, const QString& stats)
{
    if (!target.formSetModel)
        return;
    static const char* const names[] = {"TotalRecords", "Inserts", "Deletes", "Edits",
                                        "Visibles"};
    // The five numbers come in the order of the names above, as in "120,130,10,15,101". Numbers
    // missing at the end are stored as empty texts, which read as 0 later.
    const QStringList values = stats.split(QLatin1Char(','));
    for (int index = 0; index < 5; ++index)
        target.formSetModel->setProperty(names[index], values.value(index));
    if (target.subForm)
        return;
    // Packs hold PackMaxCount records each; -1, or no pack size at all,
    // means that one pack holds everything.
    const qint64 packSize = propertyNumber(_setModel, "PackMaxCount");
    const qint64 visibles = values.value(4).toLongLong();
    // Division rounded up: 101 visible records in packs of 50 give (101 + 49) / 50 = 3 packs,
    // while 100 records give 2. With no visible records and a pack size set, the result is 0
    // packs.
    const qint64 packs = packSize > 0 ? (visibles + packSize - 1) / packSize : 1;
    setPropertyNumber(_setModel, "TotalPacks", packs);
}

void NKComponentProcessAction::preparePrototypes(FillTarget& target)
{
    // Some formats show the value itself (a boolean's picture, a percent
    // sign) or hide it: their items are decorated one by one.
    static const QVector<int> formatsOfValues = {ImageFormat, SoundFormat, VideoFormat,
                                                 BooleanFormat, PercentFormat};
    const ColumnLayout& layout = *target.layout;
    for (int column = 0; column < layout.columns(); ++column) {
        std::unique_ptr<QStandardItem> prototype = std::make_unique<NKRecordItem>();
        prototype->setSizeHint(QSize(-1, rowHeight));
        const int server = layout.serverColumn.at(column);
        const int format = target.formats.value(server);
        // Items of a sub-form get no format here at all. For the form's own items the format is
        // applied once to the prototype, unless it depends on the value; those columns are left to
        // appendFillRecord.
        const bool formatsValue = !target.subForm && server >= 0
            && formatsOfValues.contains(format);
        if (server >= 0) {
            // Every record replaces these in place.
            prototype->setData(QString(), NKItemRoles::ValueRole);
            prototype->setText(QString());
            if (layout.readOnly.at(column))
                prototype->setEnabled(false);
            if (!target.subForm && !formatsValue)
                formatItem(prototype.get(), false, format);
        }
        target.prototypes.push_back(std::move(prototype));
        target.formatsEachItem.push_back(formatsValue);
    }
}

QStandardItem* NKComponentProcessAction::modifierPrototype(FillTarget& target,
                                                           const QString& displayText,
                                                           const QVector<QStringRef>& displays)
{
    // Records share few sets of modifiers, mostly one after another: each set
    // is written, and the key decorated by it, once per reply.
    const int first = displays.size() - modifierCount;
    // The modifiers are compared as one piece of text. For "7|Ana|1|2|1|1|0|0" there are 8 parts,
    // the modifiers start at part 2, and the piece is "1|2|1|1|0|0". The position is valid because
    // the parts were split from this very displayText.
    const QStringRef modifiers = displayText.midRef(displays.at(first).position());
    auto& prototypes = target.modifierPrototypes;
    if (target.lastModifierPrototype < prototypes.size()
        && prototypes[target.lastModifierPrototype].first == modifiers)
        return prototypes[target.lastModifierPrototype].second.get();
    for (std::size_t known = 0; known < prototypes.size(); ++known) {
        if (prototypes[known].first == modifiers) {
            target.lastModifierPrototype = known;
            return prototypes[known].second.get();
        }
    }
    const bool inHeader = target.modifiersInHeader();
    // In the row the modifiers belong to the first item, so this starts as a copy of the first
    // column's prototype and keeps its type and formatting. The header has its own plain item and
    // its own range of roles.
    std::unique_ptr<QStandardItem> prototype(inHeader ? new QStandardItem
                                                      : target.prototypes.front()->clone());
    const int role = inHeader ? NKItemRoles::VerticalModifierRole : NKItemRoles::ModifierRole;
    for (int modifier = 0; modifier < modifierCount; ++modifier)
        prototype->setData(displays.at(first + modifier).toString(), role + modifier);
    if (!inHeader)
        formatItem(prototype.get(), true, target.formats.value(0));
    target.lastModifierPrototype = prototypes.size();
    // The vector owns the items through pointers, so an item stays where it is when the vector
    // grows, and pointers handed out earlier remain good while the target lives.
    prototypes.emplace_back(modifiers.toString(), std::move(prototype));
    return prototypes.back().second.get();
}

void NKComponentProcessAction::finishFill(const FillTarget& target, int rows)
{
    if (target.subForm) {
        // Records of a sub-form end here, with a signal of their own. The form's LoadedRecords,
        // its action type and its browse signals are left untouched, as none of its own records
        // changed.
        emit fillModelRequestedEmbedded();
        emit stateChanged(NKComponentBase::Ready);
        return;
    }
    setPropertyNumber(_setModel, "LoadedRecords", rows);
    browsed();
    emit fillModelRequested(target.fillSetModel, target.caller);
    emit stateChanged(NKComponentBase::Ready);
    if (_setModel->property("IsSearchable").toBool())
        emit addLogEntry(tr("Se cargaron %1 registros del componente '%2'")
                             .arg(_setModel->rowCount())
                             .arg(_setModel->property("ComponentLabel").toString()),
                         NKComponentBase::OkMessage);
}

// ---- AppendRecords ----------------------------------------------------------------

void NKComponentProcessAction::readAppendRecords(const NKReplyDocument& document)
{
    for (const Element& element : document.elements()) {
        // The number of separators plus one, less the six modifiers: nine separators make 4
        // columns. A row may have fewer columns than the set model but not more. The rows are all
        // checked before the first is added, so a refused reply leaves nothing half applied.
        const int columns = element.text.count(QLatin1Char('|')) + 1 - modifierCount;
        if (element.name == QLatin1String("Row")
            && (columns < 1 || columns > _setModel->columnCount())) {
            refuseReply(tr("sus filas no corresponden a las columnas del componente"));
            return;
        }
    }
    if (_owner)
        NKSavedRows::answerInsert(_owner->componentName(), answeredRecords(document));
    AppendReading append;
    append.totalRecords = propertyNumber(_setModel, "TotalRecords");
    append.visibles = propertyNumber(_setModel, "Visibles");
    append.loadedRecords = propertyNumber(_setModel, "LoadedRecords");
    emit stateChanged(NKComponentBase::Loading);
    runInSteps([this, &document, &append] { return advanceAppend(document, append); });
}

bool NKComponentProcessAction::advanceAppend(const NKReplyDocument& document,
                                             AppendReading& append)
{
    const bool isDetail = isDetailForm();
    // Just the records added to the model count towards the pause. Records hidden from the user
    // are passed over cheaply and do not bring it nearer.
    const int breath = append.appended + appendRowsPerBreath;
    const QVector<Element>& elements = document.elements();
    while (append.next < elements.size()) {
        // The position moves on before the element is handled. A step that stops after a Row thus
        // resumes with the element behind it, as a rule the RowDisp of that row.
        const Element& element = elements.at(append.next++);
        if (element.name == QLatin1String("Message")) {
            emit addLogEntry(element.text, NKComponentBase::OkMessage);
        } else if (element.name == QLatin1String("Login")) {
            _objectModel->setProperty("ActionUser", element.text);
            _objectModel->setProperty("ActionType", QStringLiteral("Append"));
        } else if (element.name == QLatin1String("MainTransaction")) {
            _objectModel->setProperty("MainTransaction", element.text);
        } else if (element.name == QLatin1String("Row")) {
            const QStringList values = element.text.split(separator);
            const int columns = values.size() - modifierCount;
            // Forgets the previous record first. Otherwise the RowDisp of a record left out below
            // would overwrite the texts of the one added before it.
            append.shownRow = QPersistentModelIndex();
            ++append.totalRecords;
            ++append.loadedRecords;
            const int visible = values.at(columns + visibleModifier).toInt();
            // A visible modifier of 1 hides the record from user type 3, since 1 + 1 < 3, but not
            // from type 2. A hidden record still counts in the total and as loaded, just not among
            // the visible ones. Detail forms take the record whatever the modifier says.
            if (!isDetail && visible + 1 < _userType)
                continue;
            ++append.visibles;
            append.shownRow = appendRecord(values);
            if (++append.appended == breath)
                return false;
        } else if (element.name == QLatin1String("RowDisp") && append.shownRow.isValid()) {
            showAppendedRecord(append.shownRow, element.text.split(separator));
        }
    }
    // The carried counters are written back after the last element, before the signals, so that
    // slots read the new numbers.
    setPropertyNumber(_setModel, "TotalRecords", append.totalRecords);
    setPropertyNumber(_setModel, "Visibles", append.visibles);
    setPropertyNumber(_setModel, "LoadedRecords", append.loadedRecords);
    emit componentDataRequested();
    emit stateChanged(NKComponentBase::Ready);
    emit rowAppended();
    return true;
}

QModelIndex NKComponentProcessAction::appendRecord(const QStringList& values)
{
    const int columns = values.size() - modifierCount;
    QList<QStandardItem*> items;
    items.reserve(columns);
    for (int column = 0; column < columns; ++column) {
        auto* item = new QStandardItem;
        // Only the raw value is stored here. The text the user sees comes with the RowDisp, in
        // showAppendedRecord.
        item->setData(decoded(values.at(column), setModelFormat(column)), NKItemRoles::ValueRole);
        items << item;
    }
    _setModel->appendRow(items);
    _lastAppended = items.first()->index();
    // At this point the items are in the model and belong to it, but their modifiers are not set
    // yet. A slot of this signal can read the values and must not rely on the modifier roles.
    emit appendRecordRequested(items);
    for (int modifier = 0; modifier < modifierCount; ++modifier)
        items.first()->setData(values.at(columns + modifier), NKItemRoles::ModifierRole + modifier);
    return items.first()->index();
}

void NKComponentProcessAction::showAppendedRecord(const QModelIndex& first,
                                                  const QStringList& displays)
{
    // The row may have gone between the two elements, as the event loop can turn there; the
    // display values are then dropped.
    QStandardItem* firstItem = _setModel->itemFromIndex(first);
    if (!firstItem)
        return;
    for (int column = 0; column < displays.size(); ++column) {
        QStandardItem* item = NKRecordTree::cell(_setModel, firstItem, column);
        if (!item)
            continue;
        const QString text = decoded(displays.at(column), setModelFormat(column));
        if (column == 0)
            setKeyDisplay(item, text);
        else
            item->setText(text);
        // Format 0 lets formatItem look the format up in the column's header. The key cell is
        // decorated by its modifiers, which appendRecord has stored by now.
        formatItem(item, column == 0, 0);
    }
}

// ---- EditRecords ------------------------------------------------------------------

void NKComponentProcessAction::readEditRecords(const NKReplyDocument& document)
{
    QStringList unknownFields;
    // A first pass over the field names alone. One unknown field refuses the whole reply before a
    // cell is changed; otherwise the values of that field would have no column to go to.
    for (const Element& element : document.elements()) {
        if (element.name != QLatin1String("Fields"))
            continue;
        for (const QString& field : element.text.split(QLatin1Char(','))) {
            if (columnOfField(field.trimmed()) < 0)
                unknownFields << field.trimmed();
        }
    }
    if (!unknownFields.isEmpty()) {
        refuseReply(tr("nombra campos que el componente no tiene (%1)")
                        .arg(unknownFields.join(QStringLiteral(", "))));
        return;
    }
    _objectModel->setProperty("ActionType", QStringLiteral("Edit"));
    emit stateChanged(NKComponentBase::Loading);

    QVector<int> columns;
    QStringList fields;
    const ColumnLayout objectLayout(_objectModel, _objectModel->columnCount());
    EditedRecord edited;
    // The order of the elements matters: Fields names the columns for the rows that follow, and a
    // RowDisp belongs to the Row before it. A Row that comes before any Fields finds an empty
    // column list and changes no cell.
    for (const Element& element : document.elements()) {
        if (element.name == QLatin1String("Message")) {
            emit addLogEntry(element.text, NKComponentBase::OkMessage);
        } else if (element.name == QLatin1String("Fields")) {
            columns.clear();
            fields.clear();
            for (const QString& field : element.text.split(QLatin1Char(','))) {
                fields << field.trimmed();
                columns << columnOfField(fields.last());
            }
        } else if (element.name == QLatin1String("Row")) {
            const QStringList values = element.text.split(separator);
            if (_owner)
                NKSavedRows::answerUpdate(_owner->componentName(), fields, values);
            edited = editRecord(values, columns, objectLayout);
            // The record shown took the stored values: it was read so.
            if (edited.objectRow.isValid())
                NKReadState::takeAnswer(_objectModel->itemFromIndex(edited.objectRow), fields, values);
            // Sent for each Row, also when the set model does not hold that record, so listeners
            // must not expect to find it there.
            emit editRecordRequested(values);
        } else if (element.name == QLatin1String("RowDisp") && edited.setRow.isValid()) {
            showEditedRecord(edited, element.text.split(separator), columns, objectLayout);
            // Forgotten once shown, so a further RowDisp without a new Row changes nothing.
            edited = EditedRecord();
        }
    }
    emit componentDataRequested();
    emit stateChanged(NKComponentBase::Ready);
    emit rowEdited();
}

NKComponentProcessAction::EditedRecord
NKComponentProcessAction::editRecord(const QStringList& values, const QVector<int>& columns,
                                     const ColumnLayout& objectLayout)
{
    // The first value of a row is the record's key. A record that is not loaded gives an empty
    // result and is not counted as an edit.
    QStandardItem* setItem = _setKeys->item(values.first());
    if (!setItem)
        return EditedRecord();
    QStandardItem* objectItem = _objectKeys->item(values.first());
    setPropertyNumber(_setModel, "Edits", propertyNumber(_setModel, "Edits") + 1);
    // The form's own record shows the raw value, a detail line keeps it.
    const int objectRole = isDetailForm() ? int(NKItemRoles::ValueRole) : int(Qt::DisplayRole);
    for (int value = 0; value < std::min<int>(values.size(), columns.size()); ++value) {
        QStandardItem* cell = NKRecordTree::cell(_setModel, setItem, columns.at(value));
        if (!cell)
            continue;
        // The key identifies the record and is not rewritten; its cell just serves as the place of
        // the last edit.
        if (value == 0) {
            _lastEdited = cell->index();
            continue;
        }
        const QString text = decoded(values.at(value), setModelFormat(cell->column()));
        cell->setData(text, NKItemRoles::ValueRole);
        if (QStandardItem* objectCell = objectRecordCell(objectItem, objectLayout, cell->column()))
            objectCell->setData(text, objectRole);
    }
    return {setItem->index(), objectItem ? objectItem->index() : QModelIndex()};
}

void NKComponentProcessAction::showEditedRecord(const EditedRecord& edited,
                                                const QStringList& displays,
                                                const QVector<int>& columns,
                                                const ColumnLayout& objectLayout)
{
    QStandardItem* setItem = _setModel->itemFromIndex(edited.setRow);
    // Displays reach the object model in Detail forms alone. Other forms show the raw value there,
    // which editRecord has already written and a display text would replace.
    QStandardItem* objectItem = isDetailForm() ? _objectModel->itemFromIndex(edited.objectRow)
                                               : nullptr;
    for (int value = 1; value < std::min<int>(displays.size(), columns.size()); ++value) {
        const int column = columns.at(value);
        const QString text = decoded(displays.at(value), setModelFormat(column));
        QStandardItem* objectCell = objectRecordCell(objectItem, objectLayout, column);
        for (QStandardItem* cell : {NKRecordTree::cell(_setModel, setItem, column), objectCell}) {
            if (!cell)
                continue;
            cell->setText(text);
            formatItem(cell, false, 0);
        }
    }
}

// The object-model cell of a record that shows a set-model column: the
// columns a grid shows of other forms stand between the server's columns.
QStandardItem* NKComponentProcessAction::objectRecordCell(const QStandardItem* first,
                                                          const ColumnLayout& objectLayout,
                                                          int setColumn) const
{
    // The bounds are checked because the column comes from the set model, while the layout
    // describes the object model. With the object columns A, a local one and B, set column 1 leads
    // to item column 2.
    if (!first || setColumn < 0 || setColumn >= objectLayout.serverColumns())
        return nullptr;
    return NKRecordTree::cell(_objectModel, first, objectLayout.itemColumn.at(setColumn));
}

// ---- DeleteRecords ----------------------------------------------------------------

void NKComponentProcessAction::readDeleteRecords(const NKReplyDocument& document)
{
    qint64 totalRecords = propertyNumber(_setModel, "TotalRecords");
    qint64 visibles = propertyNumber(_setModel, "Visibles");
    qint64 deletes = propertyNumber(_setModel, "Deletes");
    qint64 loadedRecords = propertyNumber(_setModel, "LoadedRecords");
    _objectModel->setProperty("ActionType", QStringLiteral("Delete"));
    emit stateChanged(NKComponentBase::Loading);

    QString lastKey;
    bool objectRowRemoved = false;
    for (const Element& element : document.elements()) {
        if (element.name == QLatin1String("Message")) {
            emit addLogEntry(element.text, NKComponentBase::OkMessage);
        } else if (element.name == QLatin1String("RecordKey")) {
            lastKey = element.text;
            // The counters move just for a record the set model holds. The object model is
            // searched only then, and deleteRecordRequested goes out for each key either way.
            if (QStandardItem* item = _setKeys->item(lastKey)) {
                --totalRecords;
                --visibles;
                --loadedRecords;
                setPropertyNumber(_setModel, "Deletes", ++deletes);
                // The row is removed under its own parent, since a record may sit below another
                // one in the tree; its row number alone would point to a top-level record.
                _setModel->removeRow(item->row(), item->index().parent());
                if (QStandardItem* objectItem = _objectKeys->item(lastKey)) {
                    _objectModel->removeRow(objectItem->row(), objectItem->index().parent());
                    objectRowRemoved = true;
                }
            }
            emit deleteRecordRequested(lastKey);
        }
    }
    setPropertyNumber(_setModel, "TotalRecords", totalRecords);
    setPropertyNumber(_setModel, "Visibles", visibles);
    setPropertyNumber(_setModel, "LoadedRecords", loadedRecords);
    emit componentDataRequested();
    emit stateChanged(NKComponentBase::Ready);
    // The object model held a deleted record, so the form is asked to get ready for a new one.
    // This comes after the counters are stored and Ready is announced.
    if (objectRowRemoved)
        emit addRecordSetupRequested();
    emit rowDeleted(lastKey);
}

// ---- RowData, CustomSelect ----------------------------------------------------------

void NKComponentProcessAction::readRowData(const NKReplyDocument& document)
{
    if (_owner) {
        _owner->setForeignKey(childText(document, QStringLiteral("Status")),
                              childText(document, QStringLiteral("Row")),
                              childText(document, QStringLiteral("SenderWidget")),
                              childText(document, QStringLiteral("Key")),
                              childText(document, QStringLiteral("Role")),
                              childText(document, QStringLiteral("RowModifiers")));
    }
    emit stateChanged(NKComponentBase::Ready);
}

void NKComponentProcessAction::readCustomSelect(const NKReplyDocument& document,
                                                const QString& objectNameEmbedded)
{
    emit stateChanged(NKComponentBase::Loading);
    // An answer without a Status counts as a success. A message is logged just when Status 0 came
    // before it, as the elements are handled in document order.
    int status = 1;
    QString requestName;
    int requestNumber = 0;
    QStringList rows;
    for (const Element& element : document.elements()) {
        if (element.name == QLatin1String("Status"))
            status = element.text.toInt() != 0 ? 1 : 0;
        else if (element.name == QLatin1String("RequestName"))
            requestName = element.text;
        else if (element.name == QLatin1String("RequestNumber"))
            requestNumber = element.text.toInt();
        else if (element.name == QLatin1String("Message") && status == 0)
            emit addLogEntry(element.text, NKComponentBase::ErrorMessage);
        else if (element.name == QLatin1String("Row"))
            rows << element.text;
    }
    // A sub-form's query travels under this form's name; its answer goes
    // back to the sub-form that asked, so that its wait ends.
    if (objectNameEmbedded.isEmpty()) {
        emit customAnswerArrived(requestName, requestNumber, rows, status);
    } else if (NKComponentBaseEmbedded* subForm = embeddedComponent(objectNameEmbedded)) {
        // The number goes back together with the name, so that the sub-form can tell which of its
        // queries was answered when several carry the same name.
        subForm->processCustomAnswer(requestName, requestNumber, rows, status);
    }
    emit stateChanged(NKComponentBase::Ready);
}

// ---- ChangeModifiers --------------------------------------------------------------

void NKComponentProcessAction::readChangeModifiers(const NKReplyDocument& document)
{
    // In a Detail form the reply has no effect beyond the return to Ready.
    if (!isDetailForm()) {
        const QString key = childText(document, QStringLiteral("Key"));
        const QStringList modifiers = childText(document, QStringLiteral("Modifiers"))
                                          .split(QLatin1Char(','));
        if (modifiers.size() != modifierCount) {
            refuseReply(tr("no trae los seis modificadores del registro '%1'").arg(key));
            return;
        }
        changeModifiers(key, modifiers);
    }
    emit stateChanged(NKComponentBase::Ready);
}

void NKComponentProcessAction::changeModifiers(const QString& key, const QStringList& modifiers)
{
    QStandardItem* first = _setKeys->item(key);
    if (!first)
        return;
    for (int modifier = 0; modifier < modifierCount; ++modifier) {
        const QString value = modifiers.at(modifier).trimmed();
        if (value == unchangedModifier)
            continue;
        // The role is set before the signals go out, so slots find the new modifier in the model.
        first->setData(value, NKItemRoles::ModifierRole + modifier);
        const int type = NKComponentBase::InformationMessage;
        if (modifier == enabledModifier && value == QLatin1String("0")) {
            emit addLogEntry(tr("Se anuló el registro '%1'").arg(key), type);
            emit recordDisabled(key);
        } else if (modifier == enabledModifier && value == QLatin1String("1")) {
            emit addLogEntry(tr("Se habilitó el registro '%1'").arg(key), type);
        } else if (modifier == visibleModifier && value == QLatin1String("1")) {
            // Judged by the messages and signals, 1 hides the record and 2 shows it again. Other
            // values are stored without a message.
            emit addLogEntry(tr("Se ocultó el registro '%1'").arg(key), type);
            emit recordHidden(true, key);
        } else if (modifier == visibleModifier && value == QLatin1String("2")) {
            emit addLogEntry(tr("Se volvió visible el registro '%1'").arg(key), type);
            emit recordHidden(false, key);
        }
    }
    // The record may have gone while the log was written.
    if (!(first = _setKeys->item(key)))
        return;
    const QList<QStandardItem*> cells = rowItems(_setModel, first);
    for (QStandardItem* cell : cells)
        formatItem(cell, cell->column() == 0, 0);
}

// ---- Formatting -------------------------------------------------------------------

void NKComponentProcessAction::formatItem(QStandardItem* item, bool byModifiers, int format)
{
    // Icons, texts and colours set below make the model report changes, and a slot of those
    // reports may come back here. The flag ends such a nested call at once; without it the
    // formatting could go round without end.
    if (!item || _formatting)
        return;
    _formatting = true;
    // Looks the format up by the item's place in the object model. An item that is in no model yet
    // has column -1, for which there is no header, so the format stays 0 and no style is applied.
    if (format == 0)
        format = headerInt(_objectModel, item->column(), NKItemRoles::FormatRole);
    const bool enabled = !byModifiers || decorateByModifiers(item);
    decorateByFormat(item, format, enabled);
    _formatting = false;
}

bool NKComponentProcessAction::decorateByModifiers(QStandardItem* item)
{
    static const QBrush annulled(QColor(190, 190, 210));
    const bool enabled = item->data(NKItemRoles::ModifierRole + enabledModifier).toInt() != 0;
    const int editable = item->data(NKItemRoles::ModifierRole + editableModifier).toInt();
    const bool authorized = item->data(NKItemRoles::ModifierRole + authorizedModifier).toInt() != 0;
    // An editable modifier of 1 makes the record read-only for user type 3, since 1 + 1 < 3, and
    // leaves it editable for type 2. An item without modifiers reads as 0 for each of them and
    // shows as pending.
    const bool readOnly = editable + 1 < _userType;
    // Pending authorisation shows over read-only, which shows over the rest.
    const RecordRemark remark = !authorized ? PendingRecord
        : readOnly                          ? ReadOnlyRecord
        : enabled                           ? NoRemarks
                                            : AnnulledRecord;
    // Indexed by the remark, so the order must follow that enumeration: no remarks, annulled,
    // read-only, pending.
    static const RecordIcon icons[RemarkCount] = {OkIcon, DisableIcon, ReadOnlyIcon,
                                                  AuthorizeIcon};
    item->setIcon(_icons[icons[remark]]);
    item->setToolTip(_remarks[remark]);
    // The grey text does not depend on the remark chosen: a record both annulled and pending shows
    // the pending icon and is grey as well. The result tells decorateByFormat not to paint the
    // format's colour over it.
    if (!enabled)
        item->setForeground(annulled);
    return enabled;
}

void NKComponentProcessAction::decorateByFormat(QStandardItem* item, int format, bool enabled)
{
    if (const FormatStyle* style = formatStyle(format)) {
        if (enabled)
            item->setForeground(style->foreground);
        if (style->alignment)
            item->setTextAlignment(style->alignment);
    }
    switch (format) {
    case BinaryFormat:
        item->setIcon(_icons[BinaryIcon]);
        break;
    case ImageFormat:
    case SoundFormat:
    case VideoFormat:
        item->setIcon(_icons[format == ImageFormat ? ImageIcon
                                                   : format == SoundFormat ? SoundIcon
                                                                           : VideoIcon]);
        // The picture stands for the value, so the text is emptied. The value itself stays in the
        // value role.
        item->setText(QString());
        break;
    case BooleanFormat:
        // As Qt converts texts, an empty text, "0" and "false" count as false and other texts as
        // true.
        item->setIcon(_icons[item->data(NKItemRoles::ValueRole).toBool() ? AcceptIcon
                                                                          : CancelIcon]);
        item->setText(QString());
        break;
    case PercentFormat:
        // An item may be formatted again after each change. The test keeps "12 %" from growing
        // into "12 % %".
        if (!item->text().endsWith(percentSuffix))
            item->setText(item->text() + percentSuffix);
        break;
    default:
        break;
    }
}

void NKComponentProcessAction::formatItemFromIndex(QModelIndex index)
{
    // The form's object model, or a sub-form's whose columns are the form's.
    const auto* model = qobject_cast<const QStandardItemModel*>(index.model());
    if (!model || !isBooleanColumn(model, index.column()))
        return;
    // A totals row is no record: it shows no flags.
    if (index.sibling(index.row(), 0).data(NKItemRoles::NotSavedRole).toString() == QLatin1String("1"))
        return;
    // The format is passed explicitly because the item may belong to a sub-form, while formatItem
    // would look it up in this form's object model.
    formatItem(model->itemFromIndex(index), false, BooleanFormat);
}

bool NKComponentProcessAction::isBooleanColumn(const QStandardItemModel* model, int column)
{
    // Every edited cell asks: its header is read once, not at every change.
    auto columns = _booleanColumns.find(model);
    // The outer entry is made once per model and stays when the columns change; just the answers
    // inside it are dropped. That keeps watchColumns from connecting to the same model twice.
    if (columns == _booleanColumns.end()) {
        watchColumns(model);
        columns = _booleanColumns.insert(model, {});
    }
    const auto known = columns->constFind(column);
    if (known != columns->constEnd())
        return known.value();
    const bool flags = headerInt(model, column, NKItemRoles::FormatRole) == BooleanFormat;
    columns->insert(column, flags);
    return flags;
}

void NKComponentProcessAction::watchColumns(const QStandardItemModel* model)
{
    // A column header's change, a new one, columns come, gone or moved, a
    // cleared model: what was read no longer holds.
    const auto forget = [this, model] { _booleanColumns[model].clear(); };
    // Vertical headers are left out on purpose of the test below: the rows of a grid store their
    // modifiers there, so they change with each record loaded and say nothing about the columns.
    connect(model, &QAbstractItemModel::headerDataChanged, this,
            [forget](Qt::Orientation orientation) {
                if (orientation == Qt::Horizontal)
                    forget();
            });
    connect(model, &QAbstractItemModel::columnsInserted, this, forget);
    connect(model, &QAbstractItemModel::columnsRemoved, this, forget);
    connect(model, &QAbstractItemModel::columnsMoved, this, forget);
    connect(model, &QAbstractItemModel::modelReset, this, forget);
    connect(model, &QAbstractItemModel::layoutChanged, this, forget);
    // The entries are found by the model's address. If one outlived its model, a new model at the
    // same address would inherit old answers and would not be watched.
    connect(model, &QObject::destroyed, this, [this, model] { _booleanColumns.remove(model); });
}

// ---- Helpers ----------------------------------------------------------------------

int NKComponentProcessAction::columnOfField(const QString& fieldName) const
{
    // The form's own map of field names has precedence over the headers of the set model. -1
    // stands for an unknown field, on which readEditRecords refuses the reply.
    if (_owner && _owner->_headerFieldsMap.contains(fieldName))
        return _owner->_headerFieldsMap.value(fieldName);
    for (int column = 0; column < _setModel->columnCount(); ++column) {
        const QStandardItem* header = _setModel->horizontalHeaderItem(column);
        if (header && header->data(NKItemRoles::FieldNameRole).toString() == fieldName)
            return column;
    }
    return -1;
}

int NKComponentProcessAction::setModelFormat(int column) const
{
    return headerInt(_setModel, column, NKItemRoles::FormatRole);
}

void NKComponentProcessAction::setKeyDisplay(QStandardItem* item, const QString& text) const
{
    item->setData(keyDisplay(text), Qt::DisplayRole);
}

void NKComponentProcessAction::refuseReply(const QString& reason)
{
    // For a reply that can be read but does not fit the form. The reason is placed after a colon
    // and before a full stop, so it has to be a fragment without a final stop. Callers return
    // right afterwards, before changing a model.
    emit addLogEntry(tr("Se descartó una respuesta del servidor para el componente '%1': %2.")
                         .arg(formTitle(), reason),
                     NKComponentBase::FaultMessage);
    emit stateChanged(NKComponentBase::Ready);
}

bool NKComponentProcessAction::isDetailForm() const
{
    return _owner && _owner->componentType() == NKComponentBase::Detail;
}

QString NKComponentProcessAction::formTitle() const
{
    return _owner ? _owner->title() : objectName();
}
