-- Demo records of the payroll's stand-ins: the expense concepts, booked to
-- the demo chart's salaries account, and the human-resources configuration
-- that names the default concept of each kind.

INSERT INTO stnExpensesConcept (pkyExpensesConcept, fldName, codAccount)
VALUES (1, 'Sueldos', 5102), (2, 'Aguinaldo', 5102), (3, 'Segundo Aguinaldo', 5102), (4, 'Indemnización', 5102),
       (5, 'Aportes Patronales', 5102), (6, 'Reintegro de Sueldos', 5102), (7, 'Aporte Solidario', 5102),
       (8, 'Prima', 5102);
INSERT INTO stnHumanResourcesConfig (pkyHumanResourcesConfig, codWagesExpenseConcept,
    codSecondBonusExpenseConcept, codBonusExpenseConcept, codCompensationExpenseConcept,
    codEmployerContributionsExpenseConcept, codSalaryReimbursementExpenseConcept,
    codSpecialExpenseConcept, codPrimaExpenseConcept)
VALUES (1, 1, 3, 2, 4, 5, 6, 7, 8);
