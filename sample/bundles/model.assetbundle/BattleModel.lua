-- The battle model: filled when a battle starts.
BattleModel = { running = false }
