-- The announcement screen's control.
NoticeViewCtrl = { content = "" }
function NoticeViewCtrl.SetNoticeContent(text) NoticeViewCtrl.content = text end
