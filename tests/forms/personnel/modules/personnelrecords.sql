-- Records for the personnel forms' tests: the catalogues and accounts the
-- configuration names, the enterprise's branches and another company's,
-- employees with every link the person form's employee data joins, their
-- hiring movements, workday patterns and branch holidays, and the overtime,
-- vacation and worked-time documents of 2024 whose answers the tests check.

INSERT INTO agnCity (pkyCity, fldCityName, codCostCenter) VALUES (1, 'La Paz', ''), (2, 'Santa Cruz', '');
INSERT INTO hrsJob (pkyJob, fldJobName) VALUES (1, 'Contador'), (2, 'Vendedor'), (3, 'Almacenero');
INSERT INTO agnMaritalStatus (pkyMaritalStatus, fldMaritalStatusName) VALUES (1, 'Soltero'), (2, 'Casado');
INSERT INTO agnCompany (pkyCompany, fldName, fldNIT, fldIsClient, fldIsSupplier, fldTotalSold)
VALUES (1, 'La Empresa S.A.', '1020304050', 0, 0, 0), (3, 'Otra Empresa', '777', 1, 0, 0);
-- 1 and 2 are the enterprise's own branches; 3 is another company's.
INSERT INTO agnCompanyBranch (pkyCompanyBranch, codCompany, fldCompanyBranchName, fldAddress)
VALUES (1, 1, 'Casa Matriz', 'Av. Arce 100'), (2, 1, 'Sucursal Norte', 'Calle Sucre 20'),
       (3, 3, 'Sucursal Ajena', 'Calle Lejana 1');

INSERT INTO actAccountStructure (pkyAccountStructure, fldFormat) VALUES (1, '1.1.2');
INSERT INTO actAccount (pkyAccount, fldName) VALUES (1105, 'Caja - X'), (2101, 'Sueldos por Pagar'), (5102, 'Sueldos');
INSERT INTO payExpensesConcept (pkyExpensesConcept, fldName, codAccount)
VALUES (1, 'Sueldos', 5102), (2, 'Aguinaldos', 5102), (3, 'Prima', 5102);
INSERT INTO payAccountsPayableConcept (pkyAccountsPayableConcept, fldPayableConceptName, codPayableConceptAccount)
VALUES (1, 'Sueldos por pagar', 2101), (2, 'Aguinaldos por pagar', 2101), (3, 'Reintegros por pagar', 2101);

INSERT INTO actExchangeRate (pkyExchangeRate, fldDate, fldTime, fldActive) VALUES (1, '2020-01-02', '08:00:00', 1);
INSERT INTO actExchangeRateDetail (codExchangeRate, codBaseCurrency, codTargetCurrency, fldRate)
VALUES (1, 1, 2, 6.96), (1, 1, 3, 2.35), (1, 2, 1, 0.14), (1, 2, 3, 0.34), (1, 3, 1, 0.43), (1, 3, 2, 2.96);
INSERT INTO actFiscalYear (pkyFiscalYear, fldFiscalYearName, fldStartDate, fldEndDate)
VALUES (1, 'Gestion 2024', '2024-01-01', '2024-12-31'), (2, 'Gestion 2021', '2021-01-01', '2021-12-31');
-- Every month of 2024 and 2021 is open but February 2024.
INSERT INTO actFiscalMonth (pkyFiscalMonth, codFiscalYear, fldYear, fldMonth, fldSequence, fldOpen)
SELECT month + year * 100, CASE WHEN year = 4 THEN 1 ELSE 2 END, 2020 + year, month, 0, CASE WHEN year = 4 AND month = 2 THEN 0 ELSE 1 END
FROM (SELECT 1 AS month UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL SELECT 5
      UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9 UNION ALL SELECT 10
      UNION ALL SELECT 11 UNION ALL SELECT 12),
     (SELECT 1 AS year UNION ALL SELECT 4);

-- The configuration: men work 30 days a period, women 28.
INSERT INTO hrsHumanResourcesConfig (pkyHumanResourcesConfig, codWagesPayableConcept, codWagesExpenseConcept,
    codSecondBonusPayableConcept, codSecondBonusExpenseConcept, codBonusPayableConcept,
    codCompensationForecastConcept, codBonusExpenseConcept, codCompensationExpenseConcept,
    fldRetirementPayments, codEmployerContributionsExpenseConcept, codSeniorityWageConcept,
    codOvertimeWageConcept, codContributionsPayableConcept, codCurrency, fldIndividualPayment,
    fldLastPaymentDate, fldMinimumWage, fldTaxableWage, codSalaryReimbursementConcept,
    codSalaryReimbursementExpenseConcept, fldManWorkingHours, fldWomanWorkingHours, fldManWorkingDays,
    fldWomanWorkingDays, fldHourCharge, fldExtraHoursMultiplier, fldSeniorityBonusApportion, codVATAccount,
    codSpecialPayableConcept, codPrimaPayableConcept, codSpecialExpenseConcept, codPrimaExpenseConcept,
    fldAccumulatedVAT, fldSundayMultiplier)
VALUES (1, 1, 1, 2, 2, 2, 3, 2, 1, 5, 1, 1, 2, 3, 2, 1, '2024-01-31', 2362.00, 8000.00, 3, 1, 240, 220, 30, 28,
        100, 2, 1, 1105, 1, 2, 3, 3, 1, 3);

-- 21 Ana (a woman hired long ago), 22 Bruno (a man hired on 20 March 2024)
-- and 24 Diego (hired in April) work at the head office; 23 Carla at the
-- northern branch; 26 Fernando is to be dismissed; 25 Elena is no
-- employee yet; 27 Gabriel left; 28 Hugo has a movement dated in June;
-- Iris (29) left without a dismissal, Julio (30) is active again after
-- his and Karen (31) left after her change.
INSERT INTO agnPerson (pkyPerson, fldFirstName, fldLastName, fldMiddleName, codCityLocation, codGender,
    fldIsEmployee, codJob, fldBasicSalary, fldHiringDate, fldAccumulatedVacation, fldActive, codBranch,
    codMaritalStatus, fldMinimumUnit, codDocumentNumber, fldAccumulatedVAT,
    codWagesExpenseConcept, codSecondBonusExpenseConcept, codBonusExpenseConcept,
    codCompensationExpenseConcept, codEmployerContributionsExpenseConcept,
    codSalaryReimbursementExpenseConcept, codExtraHoursExpenseConcept, codChargeHoursExpenseConcept,
    codSundayHoursExpenseConcept, codExtraordinaryHoursExpenseConcept, codHolidayHoursExpenseConcept,
    codSeniorityExpenseConcept, codSpecialExpenseConcept, codPrimaExpenseConcept)
VALUES
    (21, 'Ana', 'Quispe', 'Mamani', 1, 2, 1, 1, 4000.00, '2023-01-10', 5, 1, 1, 1, 0, 1, 100,
     1, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 3),
    (22, 'Bruno', 'Rojas', 'Vaca', 1, 1, 1, 2, 3500.00, '2024-03-20', 0, 1, 1, 2, 1, 2, 0,
     1, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 3),
    (23, 'Carla', 'Suárez', 'Paz', 2, 2, 1, 2, 3000.00, '2020-05-01', 0, 1, 2, 1, 1, 3, 0,
     1, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 3),
    (24, 'Diego', 'Torrez', 'Lima', 1, 1, 1, 3, 2800.00, '2024-04-05', 0, 1, 1, 1, 1, 4, 0,
     1, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 3),
    (25, 'Elena', 'Vargas', 'Cruz', 2, 2, 0, NULL, 0, NULL, 0, 0, NULL, 2, 1, NULL, 0,
     1, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 3),
    (26, 'Fernando', 'Mendez', 'Rios', 1, 1, 1, 3, 2900.00, '2022-01-03', 0, 1, 1, 1, 1, 5, 0,
     1, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 3),
    (27, 'Gabriel', 'Nina', 'Choque', 1, 1, 1, 1, 2500.00, '2019-02-01', 0, 0, 1, 1, 1, 7, 0,
     1, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 3),
    (28, 'Hugo', 'Ortiz', 'Vera', 1, 1, 1, 1, 3100.00, '2021-08-02', 0, 1, 2, 1, 1, 8, 0,
     1, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 3),
    (29, 'Iris', 'Lopez', 'Mar', 1, 2, 1, 1, 2000.00, '2022-01-05', 0, 0, 2, 1, 1, NULL, 0,
     NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (30, 'Julio', 'Paz', 'Sol', 1, 1, 1, 1, 2000.00, '2021-01-05', 0, 1, 2, 1, 1, NULL, 0,
     NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    (31, 'Karen', 'Rios', 'Luz', 1, 2, 1, 2, 2200.00, '2021-01-05', 0, 0, 1, 1, 1, NULL, 0,
     NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);

INSERT INTO hrsEmployeeMovement (pkyEmployeeMovement, fldDocumentNumber, fldDate, codType, codPerson, codBranch,
    codPreviousBranch, codJob, codPreviousJob, fldPreviousSalary, fldBasicSalary, fldParentComponent,
    cosComponentKey, fldAccumulatedVacation, fldAccumulatedVAT, txtDescription)
VALUES
    (1, 'ALT-21', '2023-01-10', 1, 21, 1, NULL, 1, NULL, 0, 4000, '', NULL, 5, 100, ''),
    (2, 'ALT-22', '2024-03-20', 1, 22, 1, NULL, 2, NULL, 0, 3500, '', NULL, 0, 0, ''),
    (3, 'ALT-23', '2020-05-01', 1, 23, 2, NULL, 2, NULL, 0, 3000, '', NULL, 0, 0, ''),
    (4, 'ALT-24', '2024-04-05', 1, 24, 1, NULL, 3, NULL, 0, 2800, '', NULL, 0, 0, ''),
    (5, 'ALT-26', '2022-01-03', 1, 26, 1, NULL, 3, NULL, 0, 2900, '', NULL, 0, 0, ''),
    (6, 'BAJ-27', '2023-06-30', 2, 27, NULL, NULL, NULL, NULL, 0, 0, '', NULL, 0, 0, ''),
    (7, 'ALT-27', '2019-02-01', 1, 27, 1, NULL, 1, NULL, 0, 2500, '', NULL, 0, 0, ''),
    (8, 'ALT-28', '2021-08-02', 1, 28, 1, NULL, 1, NULL, 0, 3000, '', NULL, 0, 0, ''),
    -- Hugo's change to the northern branch, in June.
    (9, 'TRF-28', '2024-06-03', 3, 28, 2, 1, 1, 1, 3000, 3100, '', NULL, 0, 0, ''),
    -- A raise a salary reimbursement sheet (12) generated for Ana.
    (10, 'RTG-12', '2023-07-01', 3, 21, 1, 1, 1, 1, 3800, 4000, 'FormSalaryReimbursement', 12, 0, 0, ''),
    (11, 'ALT-29', '2022-01-05', 1, 29, 2, NULL, 1, NULL, 0, 2000, '', NULL, 0, 0, ''),
    (12, 'BAJ-30', '2023-02-01', 2, 30, NULL, NULL, NULL, NULL, 0, 0, '', NULL, 0, 0, ''),
    (13, 'TRF-31', '2023-03-01', 3, 31, 1, 2, 2, 1, 2000, 2200, '', NULL, 0, 0, '');

-- Bruno works Saturdays too; the others keep the default Monday to Friday.
INSERT INTO hrsWorkday (pkyWorkday, codEmployee, codCompany, fldMonday, fldTuesday, fldWednesday, fldThursday,
    fldFriday, fldSaturday, fldSunday)
VALUES (1, 22, 2, 1, 1, 1, 1, 1, 1, 0), (2, 23, 2, 1, 1, 1, 1, 1, 0, 0);
-- The head office rests on 2 and 3 February 2021 and on a Sunday; the
-- northern branch on 1 February 2021.
INSERT INTO hrsHoliday (pkyHoliday, codCompanyBranch, fldDate, fldHolidayName)
VALUES (1, 1, '2021-02-02', 'Carnaval'), (2, 1, '2021-02-03', 'Carnaval'), (3, 1, '2021-01-31', 'Domingo'),
       (4, 2, '2021-02-01', 'Aniversario');

-- Overtime of March 2024: Ana's in two contexts, an annulled document and
-- one of April; Carla's the rows of every kind and two unknown kinds.
INSERT INTO hrsOvertime (pkyOvertime, fldDocumentNumber, fldDate, cosComponentKey, txtDescription, fldUsed,
    sysEnabled, sysContext)
VALUES (1, 'HE-1', '2024-03-10', NULL, '', 0, 1, 1), (2, 'HE-2', '2024-03-12', NULL, '', 0, 1, 2),
       (3, 'HE-3', '2024-03-15', NULL, '', 0, 0, 1), (4, 'HE-4', '2024-04-01', NULL, '', 0, 1, 1),
       (5, 'HE-5', '2024-03-31', 44, '', 1, 1, 1);
INSERT INTO hrsOvertimeDetail (pkyOvertimeDetail, codOvertime, codEmployee, codType, fldHours)
VALUES (1, 1, 21, 1, 5), (2, 1, 21, 2, 7), (3, 1, 21, 3, 8), (4, 1, 21, 4, 6), (5, 1, 21, 5, 9),
       (6, 2, 21, 2, 4), (7, 3, 21, 1, 100), (8, 4, 21, 1, 50),
       (9, 1, 23, 1, 3), (10, 1, 23, 1, 2), (11, 2, 23, 4, 5), (12, 1, 23, 0, 4), (13, 2, 23, 6, 2);

-- Vacations: Ana from 20 January to 10 March 2024 (8 days in January, 20 in
-- February, 6 in March); Carla from 5 to 12 March; an annulled one; a used
-- one.
INSERT INTO hrsVacation (pkyVacation, fldDocumentNumber, fldStartDate, fldEndDate, codType, fldUsed, codTime,
    codExchangeRate, txtDescription, sysEnabled)
VALUES (1, 'VAC-1', '2024-01-20', '2024-03-10', NULL, 0, NULL, 1, '', 1),
       (2, 'VAC-2', '2024-03-05', '2024-03-12', NULL, 0, NULL, 1, '', 1),
       (3, 'VAC-3', '2024-03-01', '2024-03-29', NULL, 0, NULL, 1, '', 0),
       (4, 'VAC-4', '2024-04-08', '2024-04-12', NULL, 1, NULL, 1, '', 1);
INSERT INTO hrsVacationDetail (pkyVacationDetail, codVacation, codEmployee, fldDays, fldWithPay, fldSplit)
VALUES (1, 1, 21, 34, 1, '8-20-6'), (2, 2, 23, 6, 1, '6'), (3, 3, 23, 20, 1, '20'), (4, 4, 22, 5, 1, '5');

-- Worked time of May 2024: Ana 20 days with 3 absences and a Sunday lost,
-- Bruno 2 days with 3 absences, Carla only on an annulled sheet, and a
-- sheet dated in June.
INSERT INTO hrsWorkedTime (pkyWorkedTime, fldDocumentNumber, fldDate, fldPeriod, codCompanyBranch, fldUsed,
    codExchangeRate, txtDescription, sysEnabled)
VALUES (1, 'TT-1', '2024-05-15', '2024-05-01', 1, 0, 1, '', 1), (2, 'TT-2', '2024-05-31', '2024-05-01', 1, 1, 1, '', 0),
       (3, 'TT-3', '2024-06-01', '2024-06-01', 1, 0, 1, '', 1);
INSERT INTO hrsWorkedTimeDetail (pkyWorkedTimeDetail, codWorkedTime, codEmployee, fldMinimumUnit, fldQuantity,
    fldAbsences, fldSick, fldOther, fldSundayAbsences, fldVacation, fldExtraHours, fldChargeHours, fldSundayHours,
    fldExtraordinaryHours, fldHolidayHours)
VALUES (1, 1, 21, 0, 20, 3, 4.00, 7.50, 1, 2.5, 10, 0, 3, 0, 1),
       (2, 1, 22, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0),
       (3, 2, 23, 1, 22, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
       (4, 3, 21, 0, 25, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
