-- The player's progress through the levels (battle scene ids) the native battle asks about.
LevelManager = { passedLevels = {} }

-- Whether the player has passed the level before (story partners join only until then).
function LevelManager.CheckLevelPassed(sceneId)
  return LevelManager.passedLevels[tostring(sceneId)] == true
end
