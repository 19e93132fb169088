-- The battle's unit views: a health bar over each unit, made when the unit's
-- render driver asks for it ("CreateHudBar"), and the floating combat number
-- of each Entity_JumpFont, in the font of its kind, faded out at once.
local cjson = require "cjson.safe"

-- bars by unit id; numbers shown, in order; received: messages since Start.
CharacterViewCtrl = { bars = {}, numbers = {}, received = 0 }

local ENTITY_JUMPFONT = 31069
-- The word before the number, by kind (Miss, immune, block, absorb); the
-- other kinds show the number alone.
CharacterViewCtrl.words = { [4] = "Miss", [5] = "Immune", [6] = "Block", [7] = "Absorb" }
CharacterViewCtrl.barHeight = 2.5

local function Spawn(resId)
  local prefab = OmbrelClient.Resource.ResourceManager.LoadObject(resId)
  if prefab == nil then return nil end
  local t = OmbrelScript.CMapManager.SpawnUIToObject(prefab, nil)
  if t == nil then return nil end
  return t.gameObject
end

-- The unit's bar, bound to the unit; nil when the template does not load.
function CharacterViewCtrl.CreateHudBar(unit)
  local go = Spawn("HudBar")
  if go == nil then return nil end
  local bar = go:GetComponent("OmbrelClient.Framework.UIBloodBar")
  if bar == nil then return nil end
  bar:SetTargetUnit(unit)
  bar:SetHealthBarHeight(CharacterViewCtrl.barHeight)
  CharacterViewCtrl.bars[unit.unique_id] = bar
  return bar
end

-- The numbers shown so far, in order: { unit, kind, text, number }.
function CharacterViewCtrl.OnJumpFont(msg)
  CharacterViewCtrl.received = CharacterViewCtrl.received + 1
  local data = cjson.decode(msg.Param or "")
  if type(data) ~= "table" then return end
  local unit = OmbrelScript.CMapManager.GetUnit(msg.UnitID)
  local go = Spawn("HurtPoint")
  if go == nil then return end
  local number = go:GetComponent("OmbrelClient.Framework.HurtPointUpdate")
  if number == nil then return end
  local kind = math.floor(tonumber(data.battleFontType) or 0)
  local word = CharacterViewCtrl.words[kind] or ""
  local text = ""
  if word == "" then
    local damage = math.floor(math.abs(tonumber(data.damage) or 0))
    text = (kind == 3 and "+" or "-") .. tostring(damage)
  end
  if unit ~= nil then number:SetHero(unit) end
  number:SetText(kind, word, text)
  number:FadeOut()
  table.insert(CharacterViewCtrl.numbers, { unit = msg.UnitID, kind = kind, text = word .. text, number = number })
end

-- The view may be opened more than once per battle (by the game and by the
-- spawner): it listens once.
function CharacterViewCtrl.Start()
  if CharacterViewCtrl.listening then return end
  CharacterViewCtrl.listening = true
  CharacterViewCtrl.numbers = {}
  CharacterViewCtrl.received = 0
  OmbrelScript.CEntityMessageManager.AddListener(ENTITY_JUMPFONT, CharacterViewCtrl.OnJumpFont)
end

function CharacterViewCtrl.Stop()
  if not CharacterViewCtrl.listening then return end
  CharacterViewCtrl.listening = false
  OmbrelScript.CEntityMessageManager.RemoveListener(ENTITY_JUMPFONT, CharacterViewCtrl.OnJumpFont)
end
