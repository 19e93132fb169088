-- The player's model: filled by the login flow.
PlayerModel = { roleId = 0, level = 1 }
