-- Scene changes the native battle asks of Lua. The sample counts them; the
-- battle scene's name is the map of the sample battle.
OmbrelSceneManager = { sceneName = "battle_sample", backSceneCalls = 0, reloadSceneCalls = 0 }

-- The battle has exited: back to the scene before it.
function OmbrelSceneManager.BackScene()
  OmbrelSceneManager.backSceneCalls = OmbrelSceneManager.backSceneCalls + 1
end

-- The battle restarts (the next round group of a multi-round battle): load the scene again.
function OmbrelSceneManager.ReloadScene()
  OmbrelSceneManager.reloadSceneCalls = OmbrelSceneManager.reloadSceneCalls + 1
end

function OmbrelSceneManager.GetSceneName() return OmbrelSceneManager.sceneName end
