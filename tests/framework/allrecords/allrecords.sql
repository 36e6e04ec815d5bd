-- A database configuration under which every form receives all its records
-- in one answer, for the tests that want no paging.
UPDATE dbaDatabaseConfig
SET codConfigTransmissionPolicy = 1, codToolTransmissionPolicy = 1,
    codRegisterTransmissionPolicy = 1, codTransactionTransmissionPolicy = 1,
    codProcessTransmissionPolicy = 1, codParameterTransmissionPolicy = 1,
    codDetailTransmissionPolicy = 1;
