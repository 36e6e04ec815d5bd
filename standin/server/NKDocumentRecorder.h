#ifndef NKDOCUMENTRECORDER_H
#define NKDOCUMENTRECORDER_H

#include "DolvanStandinServerGlobal.h"

#include <QString>

// Writes every received document, already redacted, into a folder, one
// file each: "<connection>-<sequence>-<root>.xml", numbered in arrival order,
// so that a test can read what a client sent.
class DOLVAN_STANDIN_SERVER_EXPORT NKDocumentRecorder
{
public:
    explicit NKDocumentRecorder(const QString& folder);

    bool isEnabled() const { return !m_folder.isEmpty(); }
    void record(int connection, const QString& root, const QString& redactedDocument);

private:
    QString m_folder;
    int m_sequence = 0;
};

#endif // NKDOCUMENTRECORDER_H
