#ifndef NKUPDATESERVICE_H
#define NKUPDATESERVICE_H

#include "DolvanStandinServerGlobal.h"

#include <QByteArrayList>
#include <QStringList>

class NKXmlElement;

// Answers RequestUpdate from the files of the updates folder: one
// UpdateFile per file found there (Status, Name, Sha1, Message,
// RelativePath, and Contents in Base64 unless the client already holds a
// file of that name with that digest), then UpdateEnd. Only files found by
// walking the folder are sent (never a path a client names); links and
// "Downloads" folders are skipped.
class DOLVAN_STANDIN_SERVER_EXPORT NKUpdateService
{
public:
    NKUpdateService(const QString& folder, qint64 maxFileSize);

    QByteArrayList answer(const NKXmlElement& request) const;

private:
    QString m_folder;
    qint64 m_maxFileSize;
};

#endif // NKUPDATESERVICE_H
