-- The entry points that the client calls.

function Awake()
end

function Start()
    local loading = Node.Find("launcher"):GetComponent("LaunchUI")
    loading.speed = 2
    loading:SetLoading(1, nil, LaunchUI.LaunchStep.Done)
    Log.LogInfo("[game] started")
end
