#ifndef NKCOMPONENTPROCESSACTION_H
#define NKCOMPONENTPROCESSACTION_H

#include "DolvanClientBaseObjectsGlobal.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QModelIndex>
#include <QObject>
#include <QPair>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QStringList>
#include <QStringRef>
#include <QVector>

#include <functional>

class NKComponentBase;
class NKComponentBaseEmbedded;
class NKRecordKeys;
class NKReplyDocument;
class QStandardItem;
class QStandardItemModel;
class QXmlStreamReader;

// The reader of the server's replies to one form. Every form owns one; the
// host hands it each reply addressed to the form (and the name of the
// embedded sub-form it is for, if any). It turns the reply into changes of
// the form's object and set models, log entries, state changes and signals
// that the form acts on.
//
// Each reply is read once. Nothing of it is applied before all of it has been
// read: a document that is not well formed, or whose rows or fields do not
// fit the form's columns, is logged and left out as a whole, so that the
// models always hold what the form's metadata describes. A browse answer's
// rows are checked against the columns as they are read, and their records
// are made once all of it has been read, after the records they replace
// have gone (the new ones then take the memory the old ones leave).
//
// Long replies let the user interface breathe every few rows. A reply for
// the same form that arrives meanwhile, and a wait that starts meanwhile,
// first have the paused reply finished at once: replies apply in the order
// they came and no wait ever waits behind a paused one. A reply that changes
// the records and comes while another reply is still being applied (during a
// wait that the earlier one sets off, such as the new record after a save)
// is held until that one is done with.
//
// formatItem gives record items their icons, tool tips, colours and
// alignment; forms call it for items they make themselves.
class DOLVAN_FRAMEWORK_EXPORT NKComponentProcessAction : public QObject
{
    Q_OBJECT

public:
    // The pictures that formatItem puts on record items.
    enum RecordIcon {
        BinaryIcon,
        ImageIcon,
        OkIcon,
        ReadOnlyIcon,
        SoundIcon,
        AuthorizeIcon,
        VideoIcon,
        AcceptIcon,
        CancelIcon,
        DisableIcon,
        RecordIconCount,
    };

    explicit NKComponentProcessAction(QObject* parent = nullptr);
    ~NKComponentProcessAction() override;

    void setModels(QStandardItemModel* objectModel, QStandardItemModel* setModel);

    // Decorates a record item by the column's display format (0 takes the
    // format of the object model's header of the item's column) and, with
    // byModifiers, by the record's modifiers held in the item.
    void formatItem(QStandardItem* item, bool byModifiers, int format);
    QIcon recordIcon(RecordIcon which) const;

    // The first item of the row the last AppendRecords reply appended to the
    // set model, and the key cell of the last record an EditRecords reply
    // changed there; invalid when there was none or it has gone since.
    QModelIndex lastAppendedIndex() const;
    QModelIndex lastEditedIndex() const;

    // Finishes at once the replies of every form paused while the user
    // interface breathes, so that what a wait starting now waits for can
    // arrive and be applied.
    static void finishPausedReplies();
    // Whether a form's reply is paused (finishPausedReplies has work).
    static bool hasPausedReplies();

public slots:
    void processXMLRequest(QString xmlRequest, QString objectNameEmbedded);
    void processXMLRequest(QString xmlRequest);
    // Redraws a boolean cell of the object model after its value changed.
    void formatItemFromIndex(QModelIndex index);

signals:
    void addLogEntry(QString text, int messageType);
    void stateChanged(int state);
    void customAnswerArrived(QString requestName, int requestNumber, QStringList rowValues,
                             int status);
    void componentDefined();
    void componentDataRequested();
    void addRecordSetupRequested();
    void fillModelRequested(bool fillSetModelIfDetail, QString componentCaller);
    void fillModelRequestedEmbedded();
    void appendRecordRequested(QList<QStandardItem*> values);
    void editRecordRequested(QStringList values);
    void deleteRecordRequested(QString key);
    void rowAppended();
    void rowEdited();
    void rowDeleted(QString key);
    void recordDisabled(QString key);
    void recordHidden(bool hide, QString key);
    void invalidateView();
    // A whole set of records is being read into model (loading true), or has
    // been: views over it may stand aside meanwhile and take it back whole.
    void recordsLoading(QStandardItemModel* model, bool loading);
    void processFinished();
    void currentActionChanged(int action);

private:
    struct ColumnLayout;
    struct FillTarget;
    struct FillReading;
    struct AppendReading;

    // Reads one reply and applies it to the form.
    void applyReply(const QString& xmlRequest, const QString& objectNameEmbedded);
    // Whether a reply changes the form's records or the record it shows.
    static bool changesRecords(const QString& xmlRequest);
    void dispatch(const QString& kind, const NKReplyDocument& document,
                  const QString& objectNameEmbedded);
    void refuseUnreadable(const QXmlStreamReader& reader);
    // Whether a reply of that kind applies now; when not, the form is ready
    // again and the reply left out.
    bool appliesNow(const QString& kind);
    // Applies a reply read whole.
    void finishReply(const QString& kind, const NKReplyDocument& document,
                     const QString& objectNameEmbedded);

    void readLogMessage(const NKReplyDocument& document, const QString& objectNameEmbedded);
    void readUpdateMetadata(const NKReplyDocument& document);
    QStandardItem* readField(const NKReplyDocument& document, int index);
    void readFillSetModel(QXmlStreamReader& reader, const QString& objectNameEmbedded);
    // Reads the next records of a browse answer; true when it is done with.
    bool advanceFill(QXmlStreamReader& reader, FillReading& fill);
    // Tells the form that its records arrived by a browse, not by an
    // answer to a change.
    void browsed();
    bool findFillTarget(const QString& objectNameEmbedded, FillTarget* target);
    void clearForFill(const FillTarget& target);
    void applyStats(const FillTarget& target, const QString& stats);
    void preparePrototypes(FillTarget& target);
    QStandardItem* modifierPrototype(FillTarget& target, const QString& displayText,
                                     const QVector<QStringRef>& displays);
    // Checks one record against the columns and keeps its texts; false
    // when it does not fit them.
    bool readFillRecord(FillReading& fill, const QString& displayText);
    // Makes the items of a record kept and appends them to model.
    void appendFillRecord(FillReading& fill, QStandardItemModel* model, const QString& valueText,
                          const QString& displayText);
    void applyFill(FillReading& fill);
    // Whether the grid lines of an answer belong to the record the form shows.
    bool takesLines(const FillReading& fill);
    void finishFill(const FillTarget& target, int rows);
    void readAppendRecords(const NKReplyDocument& document);
    // Applies the next appended records; true when the answer is done with.
    bool advanceAppend(const NKReplyDocument& document, AppendReading& append);
    QModelIndex appendRecord(const QStringList& values);
    void showAppendedRecord(const QModelIndex& first, const QStringList& displays);
    // The rows of the set and of the object model that an edited record changed.
    struct EditedRecord
    {
        QPersistentModelIndex setRow;
        QPersistentModelIndex objectRow;
    };
    void readEditRecords(const NKReplyDocument& document);
    EditedRecord editRecord(const QStringList& values, const QVector<int>& columns,
                            const ColumnLayout& objectLayout);
    void showEditedRecord(const EditedRecord& edited, const QStringList& displays,
                          const QVector<int>& columns, const ColumnLayout& objectLayout);
    QStandardItem* objectRecordCell(const QStandardItem* first, const ColumnLayout& objectLayout,
                                    int setColumn) const;
    void readDeleteRecords(const NKReplyDocument& document);
    void readRowData(const NKReplyDocument& document);
    void readCustomSelect(const NKReplyDocument& document, const QString& objectNameEmbedded);
    void readChangeModifiers(const NKReplyDocument& document);
    void changeModifiers(const QString& key, const QStringList& modifiers);

    // Advances a reply until it is done with, letting the user interface
    // process what it has pending between steps.
    void runInSteps(const std::function<bool()>& advance);
    // Takes the paused reply of this form to its end, if there is one.
    void finishPausedReply();

    // What a record's modifiers say of it, shown on its key.
    enum RecordRemark { NoRemarks, AnnulledRecord, ReadOnlyRecord, PendingRecord, RemarkCount };
    // Decorates a key by its record's modifiers; whether the record is enabled.
    bool decorateByModifiers(QStandardItem* item);
    void decorateByFormat(QStandardItem* item, int format, bool enabled);

    NKComponentBaseEmbedded* embeddedComponent(const QString& name);
    int columnOfField(const QString& fieldName) const;
    int setModelFormat(int column) const;
    // Whether that column of the model shows flags (its header's format),
    // as last read; forgotten when the model's headers or columns change.
    bool isBooleanColumn(const QStandardItemModel* model, int column);
    void watchColumns(const QStandardItemModel* model);
    // Logs why a reply is left out; the form is ready again.
    void refuseReply(const QString& reason);
    QString formTitle() const;
    bool isDetailForm() const;
    void setKeyDisplay(QStandardItem* item, const QString& text) const;

    NKComponentBase* _owner = nullptr;
    bool _formatting = false;
    QIcon _icons[RecordIconCount];
    QString _remarks[RemarkCount];
    QStandardItemModel* _objectModel = nullptr;
    QStandardItemModel* _setModel = nullptr;
    // The records of each model by their keys.
    NKRecordKeys* _objectKeys = nullptr;
    NKRecordKeys* _setKeys = nullptr;
    int _userType = 0;

    // Replies being applied, counting those applied within the handling of
    // another (a wait in what a reply sets off lets the next ones in).
    int _applying = 0;
    // Replies that change the records, which came while another was being
    // applied: they apply, in order, once it is done with, so that what the
    // earlier one sets off (the new record after a save) cannot overwrite
    // them.
    QVector<QPair<QString, QString>> _heldReplies;
    // The next step of the reply that waits while the interface breathes.
    const std::function<bool()>* _pausedReply = nullptr;
    QPersistentModelIndex _lastAppended;
    QPersistentModelIndex _lastEdited;
    // Of each model whose cells are decorated as they change: its columns
    // whose header has been read, whether each shows flags.
    QHash<const QStandardItemModel*, QHash<int, bool>> _booleanColumns;
};

#endif // NKCOMPONENTPROCESSACTION_H
