-- The records of the projection-mode tests, on top of the production
-- records: the indirect costs of an order follow its projection.
UPDATE prdProductionConfig SET fldProjectionMode = 1;
