#ifndef NKTESTREPLIES_H
#define NKTESTREPLIES_H

#include <QString>

// Server replies recorded for the framework's tests, compiled into each test
// from replies.qrc.
namespace NKTestReplies {

// The recorded reply of that name, addressed to the form of that name.
QString recorded(const QString& name, const QString& formName = QStringLiteral("FormPerson"));

} // namespace NKTestReplies

#endif // NKTESTREPLIES_H
