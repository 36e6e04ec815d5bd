#ifndef NKBROWSESECTION_H
#define NKBROWSESECTION_H

#include "NKSection.h"

// RuradaDBBrowse: answers FillSetModel with the records of a table that the
// user sees and that meet the Where condition, in the asked order (then by
// key), one pack when Limit ("offset,count") asks for it. Each record travels
// as a Row (its values and six modifiers) and a RowDisp (the same with the
// labels of its foreign records when ResolveKeys is 1). Stats carries
// TotalRecords, Inserts, Deletes, Edits and Visibles. When the client's
// counters show it already holds exactly this answer (the same browse was
// answered on this connection and nothing was written since), Status 0 tells
// it to keep what it has.
class DOLVAN_STANDIN_SERVER_EXPORT NKBrowseSection : public NKSection
{
public:
    bool run(NKActionContext& context, const NKXmlElement& section) override;

private:
    // What the section asks for, made ready to run.
    struct Request
    {
        QString where;
        QString order;
        QString limit;
        qulonglong offset = 0;
        qulonglong rows = 0;
        bool resolveKeys = false;

        // Tells two browses of the same records apart from others.
        QString signature(const QString& table) const;
    };

    // Why the section cannot be read, or an empty text.
    static QString readRequest(const NKXmlElement& section, Request* request);
    // Adds the records' Row and RowDisp pairs, `visibles` of them without a
    // limit; why it failed, or nothing.
    static QString addRows(NKActionContext& context, const NKTableInfo& table, const Request& request,
                           qint64 visibles, NKReplyWriter* reply);
    static QByteArray failure(const NKXmlElement& section, const NKTableInfo& table, const QString& problem);
};

#endif // NKBROWSESECTION_H
