-- Results of the channel SDK, forwarded by the client.
PlatformWrapper = {}

function PlatformWrapper.onBackCall(backType, values)
  print("[lua] PlatformWrapper.onBackCall: type " .. tostring(backType) .. " (" .. string.len(values or "") .. " bytes)")
end
