-- Chat history kept on the device; removed when the client quits.
ChatDataTool = {}
function ChatDataTool.DeleteFiles() end
