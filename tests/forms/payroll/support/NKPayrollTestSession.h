#ifndef NKPAYROLLTESTSESSION_H
#define NKPAYROLLTESTSESSION_H

#include "NKFormTestSession.h"

// The payroll's forms against the stand-in server over real TCP: the salary
// payroll and its sheets, catalogues and contributions, with the personnel
// forms it asks, the entry and payable forms its closing fills and the
// stand-ins of the forms it names, over the personnel tests' records and the
// payroll's own.
class NKPayrollTestSession : public NKFormTestSession
{
public:
    NKPayrollTestSession();
};

#endif // NKPAYROLLTESTSESSION_H
