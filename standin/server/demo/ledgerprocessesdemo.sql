-- The equity accounts the equity adjustment revalues: the capital and the
-- accumulated results, adjusted on the capital adjustment account against
-- the inflation adjustment expense.
INSERT INTO actEquityAdjustmentAccount (pkyEquityAdjustmentAccount, codEquityAccount, codApplicationAccount, codExpenseAccount)
VALUES (1, 3101, 3102, 5201), (2, 3103, 3102, 5201);
