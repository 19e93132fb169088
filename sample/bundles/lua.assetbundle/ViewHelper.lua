-- The Lua windows the battle opens and closes by name (CViewHelper). The
-- sample has one battle view of its own, "HurtView", the floating combat
-- numbers (CharacterViewCtrl); the others are not part of the sample.
ViewHelper = ViewHelper or {}
ViewHelper.open = ViewHelper.open or {}

function ViewHelper.OpenView(viewName, ...)
  ViewHelper.open[viewName] = true
  if viewName == "HurtView" then CharacterViewCtrl.Start() end
end

function ViewHelper.CloseView(viewName)
  ViewHelper.open[viewName] = nil
  if viewName == "HurtView" then CharacterViewCtrl.Stop() end
end
