#ifndef NKACTIONPROCESSOR_H
#define NKACTIONPROCESSOR_H

#include "DolvanStandinServerGlobal.h"

#include "NKReply.h"

#include <QHash>
#include <QPair>
#include <QVector>
#include <QStringList>

#include <memory>

class NKSection;
class NKServerDatabase;
class NKServerSession;
class NKXmlElement;

// Answers an ActionRequest, or the actions inside a LockRequest. The whole
// request is one transaction whose sections run in document order; each
// section's answer goes to the form that sent it. When a write fails,
// everything is rolled back, every select of the request is answered with
// Status 0 (no form waits forever), and the saving form gets LogMessage
// Status 0 with the reason; otherwise a request that inserts, updates or
// deletes ends with LogMessage Status 1 to the saving form.
class DOLVAN_STANDIN_SERVER_EXPORT NKActionProcessor
{
public:
    explicit NKActionProcessor(NKServerDatabase* database);
    ~NKActionProcessor();
    NKActionProcessor(const NKActionProcessor&) = delete;
    NKActionProcessor& operator=(const NKActionProcessor&) = delete;

    // The answers to `request`, in order.
    NKReplies process(NKServerSession* session, const NKXmlElement& request);

private:
    QString lockProblem(const NKXmlElement& request) const;
    static QString savingForm(const QVector<NKXmlElement>& sections);
    // The request's writes: the form each names and its table.
    static QVector<QPair<QString, QString>> writes(const QVector<NKXmlElement>& sections);
    static NKReplies failureReplies(const QVector<NKXmlElement>& sections, const QString& message);

    NKServerDatabase* m_database;
    QHash<QString, std::shared_ptr<NKSection>> m_sections;
};

#endif // NKACTIONPROCESSOR_H
