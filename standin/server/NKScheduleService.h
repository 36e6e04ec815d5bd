#ifndef NKSCHEDULESERVICE_H
#define NKSCHEDULESERVICE_H

#include "DolvanStandinServerGlobal.h"

#include <QString>

class NKServerDatabase;
class NKServerSession;
class NKXmlElement;

// Keeps the Schedule messages of the clients' planners (a document of its
// own, or an element of a save). The stand-in stores the task as it came,
// for the logged-in user that sent it, and lists it among the scheduled
// tasks (srvTaskScheduler, when a module has it); it does not run it.
class DOLVAN_STANDIN_SERVER_EXPORT NKScheduleService
{
public:
    NKScheduleService() = delete;

    static bool store(NKServerDatabase* database, const NKServerSession& session, const NKXmlElement& schedule,
                      QString* error);

private:
    static bool addTask(NKServerDatabase* database, const NKServerSession& session, const NKXmlElement& schedule,
                        QString* error);
};

#endif // NKSCHEDULESERVICE_H
