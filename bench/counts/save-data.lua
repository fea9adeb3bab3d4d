-- The instruction-count run of saving: 200 saves of both records into the shipped SQLite store (each
-- an upsert of both rows, committed on its own). bench/check counts only what SaveData runs.
frames(1)  -- the scene starts in its first frame
for i = 1, 200 do
  invoke("SaveDataManager.SaveData")
end
