-- expect-exit: 1 expect_fails\.lua:5: expect failed: this must fail
-- A failing expect stops the script with its file and line and exit code 1.
frames(2)
expect(true, "passes")
expect(1 + 1 == 3, "this must fail")
error("never reached")
