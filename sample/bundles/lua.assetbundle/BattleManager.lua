-- The battle results the native battle hands to Lua, recorded in call order
-- so that the sample's scripts (and the tests) can read them.
BattleManager = { endBattleCalls = {}, passRoundCalls = {} }

-- The level is over: isPass and the result text (stars, or the force-pass text).
function BattleManager.EndBattle(isPass, text)
  table.insert(BattleManager.endBattleCalls, { isPass = isPass, text = text })
  print("[lua] BattleManager.EndBattle: " .. tostring(isPass) .. " " .. tostring(text))
  if SampleBattle and SampleBattle.OnResult then SampleBattle.OnResult(isPass, text) end
end

-- A round of a multi-round battle (or a hero's turn) is over.
function BattleManager.PassRound(isPass, text)
  table.insert(BattleManager.passRoundCalls, { isPass = isPass, text = text })
  print("[lua] BattleManager.PassRound: " .. tostring(isPass) .. " " .. tostring(text))
end

function BattleManager.Clear()
  BattleManager.endBattleCalls = {}
  BattleManager.passRoundCalls = {}
end
